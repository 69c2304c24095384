quorvel_pattern_database(handicappat SOURCES src/handicappat.db src/handicappat/placements.db FRAME frame/handicappat.frame PLAIN)
