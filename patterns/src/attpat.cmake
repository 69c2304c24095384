quorvel_pattern_database(attpat SOURCES src/attpat.db FRAME frame/attpat.frame PLAIN)
