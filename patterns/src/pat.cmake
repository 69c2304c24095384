quorvel_pattern_database(pat SOURCES src/pat.db src/pat/connections.db src/pat/strategic.db src/pat/edge.db src/pat/centre.db FRAME frame/pat.frame PLAIN)
