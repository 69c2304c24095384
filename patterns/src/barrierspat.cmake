quorvel_pattern_database(barrierspat SOURCES src/barriers.db src/barriers_edge.db FRAME frame/barrierspat.frame PLAIN)
