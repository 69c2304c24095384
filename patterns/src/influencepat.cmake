quorvel_pattern_database(influencepat SOURCES src/influence.db src/influence_walls.db src/influence_gaps.db src/influence_sides.db FRAME frame/influencepat.frame PLAIN)
