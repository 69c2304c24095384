quorvel_pattern_database(openingpat SOURCES src/openingpat.db FRAME frame/openingpat.frame PLAIN)
