quorvel_pattern_database(barrierspat SOURCES src/barriers.db src/barriers_edge.db src/barriers_shapes.db FRAME frame/barrierspat.frame PLAIN)
