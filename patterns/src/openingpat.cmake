quorvel_pattern_database(openingpat SOURCES src/openingpat.db src/openingpat/fuseki_shapes.db src/openingpat/joseki_shapes.db FRAME frame/openingpat.frame PLAIN)
