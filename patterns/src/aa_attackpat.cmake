quorvel_pattern_database(aa_attackpat SOURCES src/aa_attackpat.db FRAME frame/aa_attackpat.frame AUTOMATON)
