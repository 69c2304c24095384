quorvel_pattern_database(influencepat SOURCES src/influence.db FRAME frame/influencepat.frame PLAIN)
