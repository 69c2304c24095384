quorvel_pattern_database(defpat SOURCES src/defpat.db FRAME frame/defpat.frame PLAIN)
