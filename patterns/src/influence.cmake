quorvel_pattern_database(influencepat SOURCES src/influence.db PLAIN)
