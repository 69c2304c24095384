quorvel_pattern_database(conn SOURCES src/conn.db FRAME frame/conn.frame PLAIN)
