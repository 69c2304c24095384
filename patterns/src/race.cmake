quorvel_pattern_database(ra_attackpat SOURCES src/race.db FRAME frame/ra_attackpat.frame PLAIN)
quorvel_pattern_database(rd_defendpat SOURCES src/race_defense.db FRAME frame/rd_defendpat.frame PLAIN)
