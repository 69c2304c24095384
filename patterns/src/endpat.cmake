quorvel_pattern_database(endpat SOURCES src/endpat.db FRAME frame/endpat.frame PLAIN)
