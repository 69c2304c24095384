quorvel_pattern_database(handicappat SOURCES src/handicappat.db FRAME frame/handicappat.frame PLAIN)
