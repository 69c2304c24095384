quorvel_pattern_database(barrierspat SOURCES src/barriers.db PLAIN)
