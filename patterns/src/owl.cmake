quorvel_pattern_database(owl_attackpat SOURCES src/owl/owl_attackpat.db FRAME frame/owl_attackpat.frame AUTOMATON)
quorvel_pattern_database(owl_defendpat SOURCES src/owl/owl_defendpat.db src/owl/owl_defend_eyes.db src/owl/owl_defend_edge.db src/owl/owl_defend_lunch.db FRAME frame/owl_defendpat.frame AUTOMATON)
quorvel_pattern_database(owl_vital_apat SOURCES src/owl/owl_vital_apat.db FRAME frame/owl_vital_apat.frame AUTOMATON)
