# The whole-board opening tables: the written entries, then those derived from games.
quorvel_pattern_database(fuseki FUSEKI
  SOURCES src/opening/fuseki.fuseki src/opening/fuseki_derived.fuseki
  FRAME frame/fuseki.frame)
