quorvel_pattern_database(endpat SOURCES src/endpat.db src/endgame_boundary.db FRAME frame/endpat.frame PLAIN)
