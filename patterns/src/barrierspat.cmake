quorvel_pattern_database(barrierspat SOURCES src/barriers.db FRAME frame/barrierspat.frame PLAIN)
