#pragma once
// Persistent reading caches: expensive results kept across moves for as long
// as the board is unchanged inside the area the reading could depend on. Each
// entry stores that area; a purge before every analysis drops entries whose
// area changed and ages the rest.

#include "engine/board/board.h"

// Trial moves recorded per entry: one per level up to the deepest store level.
constexpr int PCACHE_STACK_SIZE = 5;

// area_board values: the colour (0..2) of an area point, or outside the area.
constexpr signed char PCACHE_OUTSIDE_AREA = 3;
// On a stone: the entry holds only while its string keeps at least 5 liberties.
constexpr signed char PCACHE_KEEPS_FIVE_LIBS = 4;
// On a stone: the entry holds only while its string keeps at least 4 liberties.
constexpr signed char PCACHE_KEEPS_FOUR_LIBS = 8;

struct pcache_entry {
  int stored_board_size;
  int movenum;
  signed char area_board[POINT_TABLE_SIZE];
  int stack[PCACHE_STACK_SIZE];  // trial moves from the game position, 0 beyond stackp
  int stack_color[PCACHE_STACK_SIZE];
  int routine;  // a routine_id
  int apos;
  int bpos;
  int cpos;
  int extra_key;  // compared only when the asker gives one
  int result;
  int result_certain;  // owl certainty; -1 in the other caches
  int depth_left;
  int node_limit;  // -1 for the reading cache
  int move;
  int move2;
  int cost;   // nodes the reading took
  int score;  // cost, plus cost per hit, decayed at every purge
};

// Fills an entry's area_board from the caller's goal and one extra int.
typedef void (*pcache_area_function)(pcache_entry *entry, const char *goal, int area_arg);

struct pcache {
  int capacity;
  int max_store_level;  // results are stored only while stackp is at most this
  float score_decay;
  const char *name;
  pcache_area_function area_fn;
  pcache_entry *table;  // capacity entries, allocated once
  int current_size;     // entries in use, always the first ones
  int purged_at_position;
};

extern pcache reading_cache;
extern pcache connection_cache;
extern pcache breakin_cache;
extern pcache owl_cache;

// Allocates the entry tables of the four caches (once; later calls keep them).
void pcache_init_all();
// Allocates one cache's table; failure is an engine assertion.
void pcache_alloc_table(pcache *cache);
// Empties all four caches.
void pcache_clear_all();

// Stores a result read at the current stackp (nothing above the cache's store
// level). A full cache makes room only by dropping its lowest-scored entry
// whose score is below cost. extra_key and goal may be null.
void pcache_store(pcache *cache, int routine, int apos, int bpos, int cpos, int *extra_key,
                  int result, int move, int move2, int result_certain, int node_limit, int cost,
                  const char *goal, int area_arg);
// 1 on a hit (result and the non-null outputs written, the entry's score
// raised by its cost), else 0. A null extra_key is not compared.
int pcache_search(pcache *cache, int routine, int apos, int bpos, int cpos, int *extra_key,
                  int node_limit, int *result, int *move, int *move2, int *result_certain);
// 1 when the board agrees with the entry's area and its liberty promises.
int pcache_board_matches(const pcache_entry *entry);

// At stackp 0, once per position_counter: drops entries of another board size
// or whose trial moves or area no longer fit, and decays the others' scores.
void purge_persistent_cache(pcache *cache);
// Purges the reading, connection, breakin and owl caches in that order.
void pcache_purge_all();

// Area functions of the four caches.
void pcache_reading_area(pcache_entry *entry, const char *shadow, int unused);
void pcache_owl_area(pcache_entry *entry, const char *goal, int color);
void pcache_breakin_area(pcache_entry *entry, const char *goal, int unused);
void pcache_connection_area(pcache_entry *entry, const char *goal, int unused);

// Per-cache forms with the fixed arguments of each reader.
void pcache_store_reading(int routine, int apos, int result, int move, int cost);
int pcache_search_reading(int routine, int apos, int *result, int *move);
void pcache_store_owl(int routine, int apos, int bpos, int cpos, int result, int move, int move2,
                      int result_certain, int cost, const char *goal, int color);
int pcache_search_owl(int routine, int apos, int bpos, int cpos, int *result, int *move,
                      int *move2, int *result_certain);
void pcache_store_breakin(int routine, int apos, int *extra_key, int result, int move, int cost,
                          int node_limit, const char *goal);
int pcache_search_breakin(int routine, int apos, int *extra_key, int node_limit, int *result,
                          int *move);
void pcache_store_connection(int routine, int apos, int bpos, int result, int move, int cost,
                             const char *goal);
int pcache_search_connection(int routine, int apos, int bpos, int *result, int *move);

// Traces one entry, with its area board, to standard error.
void pcache_dump_entry(const pcache_entry *entry);
// Traces every entry of a cache.
void pcache_dump(const pcache *cache);

// hotspot[pos] = how much of the reading cache's saved effort lies near pos
// (all 0 unless the scores sum to more than 100).
void reading_cache_hotspots(float hotspot[POINT_TABLE_SIZE]);
// The same for the owl cache, spread around the dragons read.
void owl_hotspots(float hotspot[POINT_TABLE_SIZE]);
// Adds weight w near the dragon of the stone dr (the owl hotspot rule); area
// is the entry's area board.
void spread_dragon_hotspot(float hotspot[POINT_TABLE_SIZE], int dr, float w,
                           const signed char *area);
