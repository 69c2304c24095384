# The corner variation tree: the written leaves, then those derived from the joseki dictionary.
quorvel_pattern_database(cornerpat CORNER
  SOURCES src/opening/joseki.corner src/opening/joseki_derived.corner
  FRAME frame/cornerpat.frame)
