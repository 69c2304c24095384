quorvel_pattern_database(pat SOURCES src/pat.db FRAME frame/pat.frame PLAIN)
