quorvel_pattern_database(owl_attackpat SOURCES src/owl/owl_attackpat.db src/owl/owl_attack_vital.db src/owl/owl_attack_cut.db FRAME frame/owl_attackpat.frame AUTOMATON)
quorvel_pattern_database(owl_defendpat SOURCES src/owl/owl_defendpat.db src/owl/owl_defend_escape.db src/owl/owl_defend_eyes.db src/owl/owl_defend_edge.db src/owl/owl_defend_lunch.db src/owl/owl_defend_corner.db FRAME frame/owl_defendpat.frame AUTOMATON)
quorvel_pattern_database(owl_vital_apat SOURCES src/owl/owl_vital_apat.db src/owl/owl_vital_eyes.db FRAME frame/owl_vital_apat.frame AUTOMATON)
