/*
 * Builds the automata that match many board patterns at once, reading the board cell by cell along
 * a spiral. pattern_2_string and dfa_relayout_string turn a pattern into strings, dfa_add_string
 * multiplies each string into one of a ring of bins, and dfa_merge_bins joins the bins into one
 * automaton. dfa_shuffle must then renumber its states before print_c_dfa can write them as C
 * tables. dfa_module_init has to run first, as it fills the spiral and creates the bins. The
 * variation search at the end picks one string per pattern so that the shared graph stays small.
 */
#include "patterns/dfa.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "patterns/symmetry.h"
#include "utils/random.h"

int dfa_verbose = 0;
int dfa_was_initialized = 0;

namespace {

constexpr int DFA_BINS = 33;
constexpr int DFA_RESIZE_STEP = 20000;
constexpr int DFA_HASH_BUCKETS = 4096;

// A ring of partial automata. String n is stored in bin n % 33, combined with what bin (n + 1) %
// 33 held, so string 32 joins string 0 in bin 32 and string 33 may then overwrite bin 0 without
// losing anything. This keeps each product smaller than one growing automaton would.
build_dfa aux_dfa[DFA_BINS];
build_dfa aux_temp;
int aux_count = 0;

// Spiral index of a grid delta (63-column rows) under transformation 0.
constexpr int SPIRAL_INDEX_OFFSET = 63 * 20 + 20;
// Inverse of column 0 of dfa_spiral_order. The offset 63 * 20 + 20 = 1280 moves delta (-20, -20)
// to slot 0 and (20, 20) to slot 2560. Cells outside the spiral read 0, the same as spiral
// position 0.
int dfa_spiral_index[2 * SPIRAL_INDEX_OFFSET + 1];

void *dfa_alloc(void *old, size_t size, const char *name)
{
  void *p = realloc(old, size);
  if (!p) {
    fprintf(stderr, "No memory left for dfa: %s", name);
    exit(1);
  }
  return p;
}

// Inputs are 0 empty, 1 'O', 2 'X' and 3 off the board. '$' accepts all four, '?' the first three.
// mask_code holds the same sets as bits, so the two must change together.
bool accepts(char c, int input)
{
  static const char *const alphabet[4] = {"$?.ox,a!*", "$?Oo", "$?Xx", "$#+-|"};
  return strchr(alphabet[input], c) != nullptr;
}

// Number of the new index entry holding val, chained before next.
int new_index_entry(build_dfa *pdfa, int val, int next)
{
  // Entry 0 ends every list, so numbering starts at 1. Growing can move the tables, so pointers
  // into them do not survive this call.
  if (pdfa->last_index + 1 >= pdfa->max_indexes)
    resize_dfa(pdfa, pdfa->max_states, pdfa->max_indexes + DFA_RESIZE_STEP);
  int e = ++pdfa->last_index;
  pdfa->indexes[e].val = val;
  pdfa->indexes[e].next = next;
  return e;
}

int new_state(build_dfa *pdfa)
{
  // The new number can lie one past the old capacity, hence the growth before the increment. As
  // with index entries, references into states go stale here.
  if (pdfa->last_state + 1 >= pdfa->max_states)
    resize_dfa(pdfa, pdfa->max_states + DFA_RESIZE_STEP, pdfa->max_indexes);
  int s = ++pdfa->last_state;
  pdfa->states[s] = dfa_state{};
  return s;
}

struct pair_entry {
  int l, r, state;
};

// Working data of one product: buckets maps a pair of left and right states to its state in
// result, hashed by the sum of the two numbers.
struct product_state {
  build_dfa *result;
  const build_dfa *left;
  const build_dfa *right;
  std::vector<std::vector<pair_entry>> buckets;
};

// The state of the pair (l, r) in one bucket list, 0 when it has none.
int get_from_entry_list(const std::vector<pair_entry> &list, int l, int r)
{
  for (const pair_entry &e : list)
    if (e.l == l && e.r == r)
      return e.state;
  return 0;
}

void expand_pair(product_state &ps, int l, int r, int state);

int state_of_pair(product_state &ps, int l, int r)
{
  // When both sides are dead the pair is the dead state 0. If one side is still alive the pair
  // gets a state of its own, so its patterns can go on matching alone.
  if (l == 0 && r == 0)
    return 0;
  std::vector<pair_entry> *pplist = &ps.buckets[(l + r) % DFA_HASH_BUCKETS];
  if (int s = get_from_entry_list(*pplist, l, r))
    return s;
  int val = new_state(ps.result);
  assert(val > 0);
  assert(!get_from_entry_list(*pplist, l, r));
  // The pair is registered before its successors are expanded, so each pair gets one state however
  // many paths lead to it.
  pplist->push_back({l, r, val});
  expand_pair(ps, l, r, val);
  return val;
}

void expand_pair(product_state &ps, int l, int r, int state)
{
  build_dfa *res = ps.result;
  // The list: left's entries, then right's that are not listed yet, in their order.
  std::vector<int> vals;
  for (int e = ps.left->states[l].att; l && e; e = ps.left->indexes[e].next)
    vals.push_back(ps.left->indexes[e].val);
  // Right values are compared with the left part alone, which drops a pattern number that both
  // operands carry at this state.
  size_t from_left = vals.size();
  for (int e = ps.right->states[r].att; r && e; e = ps.right->indexes[e].next) {
    int v = ps.right->indexes[e].val;
    bool listed = false;
    for (size_t k = 0; k < from_left; k++)
      listed = listed || vals[k] == v;
    if (!listed)
      vals.push_back(v);
  }
  // Entries are created from the tail so that each can point at its successor. Left 5, 3 and right
  // 3, 7 give 5, 3, 7: the entry for 7 is made first and the one for 5 becomes the head.
  int head = 0;
  for (size_t k = vals.size(); k-- > 0;) {
    assert(vals[k] >= 0);
    head = new_index_entry(res, vals[k], head);
  }
  res->states[state].att = head;
  for (int input = 0; input < 4; input++) {
    int nl = l ? ps.left->states[l].next[input] : 0;
    int nr = r ? ps.right->states[r].next[input] : 0;
    int s = state_of_pair(ps, nl, nr);
    res->states[state].next[input] = s;  // tables may have moved: index again
  }
}

}  // namespace

void dfa_module_init()
{
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa: init\n");
  dfa_was_initialized++;
  // The index below is computed from dfa_spiral_order, so the order has to be filled first.
  fill_dfa_spiral();
  for (int k = 0; k < DFA_SPIRAL_CELLS; k++)
    dfa_spiral_index[dfa_spiral_order[k][0] + SPIRAL_INDEX_OFFSET] = k;
  for (build_dfa &bin : aux_dfa)
    dfa_create(&bin, "binAux ");
  dfa_create(&aux_temp, "tempAux ");
  aux_count = 0;
}

void dfa_module_end()
{
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa: end\n");
  for (build_dfa &bin : aux_dfa)
    dfa_destroy(&bin);
  dfa_destroy(&aux_temp);
  dfa_was_initialized--;
}

// Clearing the struct makes both pointers null and both capacities 0, so the realloc calls in
// resize_dfa act as first allocations. Tables the struct still owned would be lost, so pass one
// that is new or destroyed.
void dfa_create(build_dfa *pdfa, const char *name)
{
  memset(pdfa, 0, sizeof(*pdfa));
  snprintf(pdfa->name, sizeof(pdfa->name), "%s", name ? name : "noname ");
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa %s is born :)\n", pdfa->name);
  resize_dfa(pdfa, 250, 250);
  dfa_reset_tables(pdfa);
}

void dfa_destroy(build_dfa *pdfa)
{
  if (dfa_verbose > 1)
    fprintf(stderr, "dfa %s is dead :(\n", pdfa->name);
  free(pdfa->states);
  free(pdfa->indexes);
  pdfa->states = nullptr;
  pdfa->indexes = nullptr;
  pdfa->max_states = pdfa->max_indexes = 0;
  pdfa->last_state = pdfa->last_index = 0;
}

// Empties the automaton but keeps its memory. State 0 is dead, state 1 is the start, and entry 0
// ends the lists with value -1; an empty automaton therefore has last_state 1 and last_index 0.
void dfa_reset_tables(build_dfa *pdfa)
{
  memset(pdfa->states, 0, sizeof(dfa_state) * pdfa->max_states);
  memset(pdfa->indexes, 0, sizeof(dfa_attrib) * pdfa->max_indexes);
  pdfa->last_state = 1;
  pdfa->last_index = 0;
  pdfa->indexes[0].val = -1;
}

void resize_dfa(build_dfa *pdfa, int max_states, int max_indexes)
{
  if (dfa_verbose > 1)
    fprintf(stderr, "Resizing dfa %s\n", pdfa->name);
  const int old_states = pdfa->max_states;
  const int old_indexes = pdfa->max_indexes;
  pdfa->max_states = max_states;
  pdfa->max_indexes = max_indexes;
  // Capacities may not fall below what is in use. The realloc calls keep the old entries, and the
  // loops at the end zero the added ones.
  assert(pdfa->last_state <= pdfa->max_states);
  assert(pdfa->last_index <= pdfa->max_indexes);
  pdfa->states = static_cast<dfa_state *>(
      dfa_alloc(pdfa->states, sizeof(dfa_state) * max_states, pdfa->name));
  pdfa->indexes = static_cast<dfa_attrib *>(
      dfa_alloc(pdfa->indexes, sizeof(dfa_attrib) * max_indexes, pdfa->name));
  for (int s = old_states; s < max_states; s++)
    pdfa->states[s] = dfa_state{};
  for (int e = old_indexes; e < max_indexes; e++)
    pdfa->indexes[e] = dfa_attrib{};
}

void copy_dfa(build_dfa *to, const build_dfa *from)
{
  [[maybe_unused]] const build_dfa *p_to = to, *p_from = from;
  assert(p_to != p_from);
  // Entries 0 to last are copied, so last + 1 places are needed: a source with last_state 250
  // makes a table of 250 grow to 251. A larger table keeps its size.
  if (to->max_states <= from->last_state || to->max_indexes <= from->last_index)
    resize_dfa(to, from->last_state + 1 > to->max_states ? from->last_state + 1 : to->max_states,
               from->last_index + 1 > to->max_indexes ? from->last_index + 1 : to->max_indexes);
  dfa_reset_tables(to);
  memcpy(to->states, from->states, sizeof(dfa_state) * (from->last_state + 1));
  memcpy(to->indexes, from->indexes, sizeof(dfa_attrib) * (from->last_index + 1));
  to->last_state = from->last_state;
  to->last_index = from->last_index;
}

// Adds one string under pattern number index to the current bin and moves on to the next. The
// result compares the bin's size with that of the bin it was built from; transformation is used
// for the trace output alone.
float dfa_add_string(build_dfa *pdfa, const char *string, int index, int transformation)
{
  assert(dfa_was_initialized > 0);
  assert(pdfa != nullptr && string != nullptr);
  assert(pdfa->max_states > 1 && pdfa->max_indexes > 1);
  int bin = aux_count % DFA_BINS;
  int next_bin = (aux_count + 1) % DFA_BINS;
  if (dfa_verbose > 1) {
    fprintf(stderr, "Adding to dfa %s the string: %s\n", pdfa->name, string);
    fprintf(stderr, "  pat_ind: %d; rotation: %d at bin: %d\n", index, transformation, bin);
  }

  // The linear automaton of the string: state k reads character k.
  dfa_reset_tables(&aux_temp);
  if (dfa_verbose > 0)
    fprintf(stderr, "linear dfa in %s with string: %s\n", aux_temp.name, string);
  int state = 1;
  // One state is added per character, so "OX" gives states 1, 2 and 3, with O leading to 2 and X
  // to 3. The pattern number goes on the last state. The first character outside the listed set
  // ends the string.
  for (const char *c = string; *c && strchr("$#+-|OoXx.?,!a*", *c); c++) {
    int next = new_state(&aux_temp);
    for (int input = 0; input < 4; input++)
      if (accepts(*c, input))
        aux_temp.states[state].next[input] = next;
    state = next;
  }
  aux_temp.states[state].att = new_index_entry(&aux_temp, index, 0);

  build_dfa product;
  dfa_create(&product, "product ");
  dfa_product(&product, &aux_dfa[next_bin], &aux_temp);
  copy_dfa(&aux_dfa[bin], &product);
  dfa_destroy(&product);
  aux_count++;

  // A bin under 1 KiB counts as 0, so returning here also avoids a division by zero.
  int other = dfa_memory_kib(&aux_dfa[next_bin]);
  if (other < 1)
    return 1.0f;
  return static_cast<float>(dfa_memory_kib(&aux_dfa[bin]) / other);
}

// Builds an automaton that reports at each state what either operand would report after the same
// inputs. States are created as pairs are reached from the start, so none is unreachable. result
// is emptied first, which is why it must not be an operand.
void dfa_product(build_dfa *result, const build_dfa *left, const build_dfa *right)
{
  assert(result != left && result != right);
  if (dfa_verbose > 2) {
    fprintf(stderr, "Product between %s and %s\n", left->name, right->name);
    fprintf(stderr, "result in %s\n", result->name);
  }
  dfa_reset_tables(result);
  product_state ps{result, left, right, std::vector<std::vector<pair_entry>>(DFA_HASH_BUCKETS)};
  // The pair of start states is seeded as state 1, which the reset has already provided; its
  // bucket is 1 + 1 = 2.
  ps.buckets[2].push_back({1, 1, 1});
  expand_pair(ps, 1, 1, 1);
}

// Joins all bins into pdfa and empties them for the next set of patterns. The 33 bins shrink to
// 17, 9, 5, 3, 2 and 1. After a full turn of the ring the current bin repeats patterns already
// carried into another bin; expand_pair drops such duplicates.
void dfa_merge_bins(build_dfa *pdfa)
{
  // Pairwise products, round after round, starting from the current bin.
  std::vector<int> bins;
  for (int k = 0; k < DFA_BINS; k++)
    bins.push_back((aux_count + k) % DFA_BINS);
  build_dfa product;
  dfa_create(&product, "product ");
  while (bins.size() > 1) {
    std::vector<int> next_round;
    for (size_t k = 0; k + 1 < bins.size(); k += 2) {
      dfa_product(&product, &aux_dfa[bins[k]], &aux_dfa[bins[k + 1]]);
      copy_dfa(&aux_dfa[bins[k]], &product);
      next_round.push_back(bins[k]);
    }
    // An odd bin has no partner and goes unchanged into the next round.
    if (bins.size() % 2)
      next_round.push_back(bins.back());
    bins = next_round;
  }
  dfa_destroy(&product);
  copy_dfa(pdfa, &aux_dfa[bins[0]]);
  for (build_dfa &bin : aux_dfa)
    dfa_reset_tables(&bin);
  aux_count = 0;
  dfa_merge_equal_indexes(pdfa);
}

// Shares equal list tails. Entries with the same value and the same next become one, and every
// reference is renumbered. With lists 5, 3 and 5, 3 stored apart, the first round joins the two 3
// entries; the entries for 5 then have equal next fields and join in the second.
void dfa_merge_equal_indexes(build_dfa *pdfa)
{
  for (;;) {
    int before = pdfa->last_index;
    std::vector<int> renumber(before + 1, 0);
    std::vector<dfa_attrib> kept(1, pdfa->indexes[0]);
    std::unordered_map<long long, int> first_of;
    // Lists are built tail first, so an entry's continuation is renumbered before it
    // only if it has a smaller number; repeat rounds until nothing more merges.
    for (int e = 1; e <= before; e++) {
      dfa_attrib a = pdfa->indexes[e];
      // Value and next entry are packed into the high and low 32 bits, so equal keys mean equal
      // entries.
      long long key = (static_cast<long long>(a.val) << 32) | static_cast<unsigned>(a.next);
      auto it = first_of.find(key);
      if (it == first_of.end()) {
        kept.push_back(a);
        it = first_of.emplace(key, static_cast<int>(kept.size() - 1)).first;
      }
      renumber[e] = it->second;
    }
    for (size_t k = 1; k < kept.size(); k++)
      kept[k].next = renumber[kept[k].next];
    // Entry 0 is never merged and renumber[0] is 0, so states with an empty list keep att 0.
    for (int s = 0; s <= pdfa->last_state; s++)
      pdfa->states[s].att = renumber[pdfa->states[s].att];
    for (size_t k = 0; k < kept.size(); k++)
      pdfa->indexes[k] = kept[k];
    for (int e = static_cast<int>(kept.size()); e <= before; e++)
      pdfa->indexes[e] = dfa_attrib{};
    pdfa->last_index = static_cast<int>(kept.size()) - 1;
    if (pdfa->last_index == before)
      break;
  }
}

// Renumbers the states breadth first from the start. In a product of string automata every path to
// a state has the same length, so each transition then leads to a higher number, as print_c_dfa
// and dfa_calculate_max_matched_patterns require.
void dfa_shuffle(build_dfa *pdfa)
{
  std::vector<int> state_to(pdfa->last_state + 1, 0);
  std::vector<int> order;
  order.push_back(1);
  state_to[1] = 1;
  for (size_t k = 0; k < order.size(); k++)
    for (int input = 0; input < 4; input++) {
      int n = pdfa->states[order[k]].next[input];
      if (n && !state_to[n]) {
        order.push_back(n);
        // The size after the push is the new number: the start is 1, the first state found after
        // it 2. state_to[0] stays 0, so missing transitions stay missing.
        state_to[n] = static_cast<int>(order.size());
      }
    }
  for (int i = 1; i <= pdfa->last_state; i++)
    assert(state_to[i] > 0);
  // States are rebuilt in a separate array because writing in place would overwrite some that are
  // still to be moved.
  std::vector<dfa_state> moved(pdfa->last_state + 1, dfa_state{});
  for (int s = 1; s <= pdfa->last_state; s++) {
    dfa_state st = pdfa->states[s];
    for (int &n : st.next)
      n = state_to[n];
    moved[state_to[s]] = st;
  }
  for (int s = 0; s <= pdfa->last_state; s++)
    pdfa->states[s] = moved[s];
}

// Finds the largest number of list entries met along one path from the start. Walking the numbers
// downwards means successors are finished first, which holds after dfa_shuffle. A state with one
// entry whose best successor scores 2 scores 3.
int dfa_calculate_max_matched_patterns(const build_dfa *pdfa)
{
  std::vector<int> longest(pdfa->last_state + 1, 0);
  for (int k = pdfa->last_state; k >= 1; k--) {
    int own = 0;
    for (int e = pdfa->states[k].att; e; e = pdfa->indexes[e].next)
      own++;
    int best = 0;
    for (int next : pdfa->states[k].next) {
      if (!next)
        continue;
      assert(next > k);
      if (longest[next] > best)
        best = longest[next];
    }
    longest[k] = own + best;
  }
  return longest[1];
}

// Smallest or largest distance from a state to its successor, for one input or, with a negative
// next_index, for all four. Without a transition the result is 99999 for the minimum and -1 for
// the maximum, so an empty automaton passes the checks in print_c_dfa.
int dfa_minmax_delta(const build_dfa *pdfa, int next_index, int is_min)
{
  assert(next_index <= 3);
  int result = is_min ? 99999 : -1;
  for (int s = 1; s <= pdfa->last_state; s++)
    for (int input = 0; input < 4; input++) {
      if (next_index >= 0 && input != next_index)
        continue;
      int n = pdfa->states[s].next[input];
      if (!n)
        continue;
      int d = n - s;
      if (is_min ? d < result : d > result)
        result = d;
    }
  return result;
}

// Estimates the printed tables, not the memory in use here: two 16-bit fields per index entry and
// five per state. 100 states and 50 entries give 200 + 1000 + 102 = 1302, so 1 KiB.
int dfa_memory_kib(const build_dfa *pdfa)
{
  return (pdfa->last_index * 4 + pdfa->last_state * 10 + 102) >> 10;
}

// Writes the automaton as C source. Transitions are stored as distances, so state 5 leading to 9
// prints 4 and no transition prints 0, while att and next stay absolute entry numbers. Run
// dfa_shuffle first, or distances can be negative.
void print_c_dfa(FILE *file, const char *name, const build_dfa *pdfa)
{
  assert(dfa_minmax_delta(pdfa, -1, 1) > 0);
  // A delta lives in an unsigned 16-bit word and 0 means none: 1 to 65534 fit, so the
  // message comes before the assertion on each transition below.
  if (dfa_minmax_delta(pdfa, -1, 0) > 65534) {
    // The #error line keeps the unfinished output from being compiled if a build goes on to use
    // it.
    fprintf(file, "#error too many states");
    fprintf(stderr, "Error: The dfa states are too disperse. Can't fit delta into a short.\n");
    exit(1);
  }
  if (pdfa->last_index > 65534) {
    fprintf(file, "#error too many states");
    fprintf(stderr, "Error: Too many index entries. Can't fit delta into a short.\n");
    exit(1);
  }
  fprintf(file, "\n#include \"dfa-tilcomp.h\"\n");
  fprintf(file, "static const state_rt_t state_%s[%d] = {\n", name, pdfa->last_state + 1);
  for (int i = 0; i <= pdfa->last_state; i++) {
    fprintf(file, "{%d,", pdfa->states[i].att);
    fprintf(file, "{");
    for (int input = 0; input < 4; input++) {
      int n = pdfa->states[i].next[input];
      assert((n == 0) || ((n - i > 0) && (n - i < 65535)));
      fprintf(file, "%d%s", n ? n - i : 0, input < 3 ? "," : "");
    }
    fprintf(file, "}},%s", (i + 1) % 3 == 0 ? "\n" : "\t");
  }
  fprintf(file, "};\n\n");
  fprintf(file, "static const attrib_rt_t idx_%s[%d] = {\n", name, pdfa->last_index + 1);
  for (int i = 0; i <= pdfa->last_index; i++) {
    // The 16-bit field holds -1 as its unsigned value, the form C++ accepts.
    unsigned val = static_cast<uint16_t>(pdfa->indexes[i].val);
    fprintf(file, "{%u,%d},%s", val, pdfa->indexes[i].next, (i + 1) % 4 == 0 ? "\n" : "\t");
  }
  fprintf(file, "};\n\n");
  fprintf(file, "static dfa_rt_t dfa_%s = {\n", name);
  fprintf(file, " \"%s\",\n", name);
  fprintf(file, "state_%s,\n", name);
  fprintf(file, "idx_%s", name);
  fprintf(file, "};\n");
}

void dfa_dump(FILE *file, const build_dfa *pdfa)
{
  static const char rule[] = "----------------------------------------------------\n";
  int kib = dfa_memory_kib(pdfa);
  fputs(rule, file);
  fprintf(file, " name : %s\n", pdfa->name);
  fprintf(file, " Nb states :  %7d, max= %d\n", pdfa->last_state + 1, pdfa->max_states);
  fprintf(file, " Nb Indexes : %7d, max= %d\n", pdfa->last_index, pdfa->max_indexes);
  fprintf(file, " memory needed : %d Mb\n", kib / 1024);
  fputs(rule, file);
  if (kib <= 10000) {
    fprintf(file, " state  |   .    |   O    |   X    |   #    |  att \n");
    fputs(rule, file);
    for (int s = 1; s <= pdfa->last_state; s++) {
      const dfa_state &st = pdfa->states[s];
      fprintf(file, " %6d |", s);
      fprintf(file, " %6d | %6d | %6d |", st.next[0], st.next[1], st.next[2]);
      fprintf(file, " %6d |", st.next[3]);
      fprintf(file, " %5d:", st.att);
      int shown = 0;
      // At most ten pattern numbers are shown per state; a longer list ends in dots.
      for (int e = st.att; e; e = pdfa->indexes[e].next) {
        if (shown == 10) {
          fprintf(file, " ...");
          break;
        }
        fprintf(file, " %4d", pdfa->indexes[e].val);
        shown++;
      }
      fprintf(file, "\n");
    }
    fputs(rule, file);
  }
  fflush(file);
}

// Writes the pattern as characters in spiral order, up to the last cell it needs. ci and cj are
// subtracted from each point to place it relative to the anchor, and the bounds in pat are read in
// that same frame. out needs room for DFA_MAX_STRING characters and the terminator.
void pattern_2_string(const pattern *pat, const pattern_point *points, char *out, int ci,
                      int cj)
{
  assert(dfa_was_initialized);
  if (dfa_verbose > 0)
    fprintf(stderr, "converting pattern into string.\n");
  // 84 x 84 work grid with the anchor at (42, 42).
  constexpr int W = 84;
  constexpr int M = 42;
  static char work_space[W][W];
  for (int m = 0; m < W; m++)
    for (int n = 0; n < W; n++) {
      int i = m - M;
      int j = n - M;
      char c = '#';
      if (i >= -18 && i <= 18 && j >= -18 && j <= 18)
        c = '$';
      // Bits 1, 2, 4 and 8 of edge_mask require an edge above, below, right and left. Cells beyond
      // a required edge become edge characters, overriding '$' and '#'; where two such edges meet
      // the cell is a corner.
      bool above = (pat->edge_mask & 1) && i < pat->row_min;
      bool below = (pat->edge_mask & 2) && i > pat->row_max;
      bool right = (pat->edge_mask & 4) && j > pat->col_max;
      bool left = (pat->edge_mask & 8) && j < pat->col_min;
      if ((above || below) && (left || right))
        c = '+';
      else if (above || below)
        c = '-';
      else if (left || right)
        c = '|';
      else if (i >= pat->row_min && i <= pat->row_max && j >= pat->col_min && j <= pat->col_max)
        c = '?';
      work_space[m][n] = c;
    }
  // The last cell the string must reach: every point, and one cell beyond each
  // required edge in line with the anchor.
  int last = 0;
  // The anchor's cell of the grid, row m and column n.
  const int m = M, n = M;
  // Row (x) and column (y) of each point from the anchor.
  struct grid_offset {
    int x, y;
  };
  std::vector<grid_offset> elements(pat->patn_count);
  // offset_index packs a point as 37 * (y + 18) + (x + 18): 684 is (0, 0) and 721 is (0, 1).
  for (int k = 0; k < pat->patn_count; k++)
    elements[k] = {points[k].offset_index % 37 - 18, points[k].offset_index / 37 - 18};
  for (int k = 0; k < pat->patn_count; k++) {
    // Finding '?' here shows that the point lies inside the pattern's rectangle and that no
    // earlier point has taken the cell.
    assert(work_space[m + elements[k].x - ci][n + elements[k].y - cj] == '?');
    int i = elements[k].x - ci;
    int j = elements[k].y - cj;
    work_space[m + i][n + j] = ".XOxo,a!"[points[k].att];
    int idx = dfa_spiral_index[63 * i + j + SPIRAL_INDEX_OFFSET];
    if (idx > last)
      last = idx;
  }
  // The order of the probes follows the bits of edge_mask. Without them the string could end
  // before it reaches the edge, and the pattern would also match away from it.
  const int probes[4][2] = {{pat->row_min - 1, 0}, {pat->row_max + 1, 0},
                            {0, pat->col_max + 1}, {0, pat->col_min - 1}};
  for (int side = 0; side < 4; side++)
    if (pat->edge_mask & (1 << side)) {
      int i = probes[side][0];
      int j = probes[side][1];
      // The index table covers offsets up to 20 in each direction, and a larger one could read a
      // wrong slot.
      if (i < -20 || i > 20 || j < -20 || j > 20)
        continue;
      int idx = dfa_spiral_index[63 * i + j + SPIRAL_INDEX_OFFSET];
      if (idx > last)
        last = idx;
    }
  assert(last < DFA_MAX_STRING);
  for (int k = 0; k <= last; k++) {
    // Adding 1280 makes both parts nonnegative before dividing. For (-1, 2) d is -61, and 1219 /
    // 63 = 19 gives i = -1, then j = -61 + 63 = 2.
    int d = dfa_spiral_order[k][0];
    // Decode 63 * i + j with |j| <= 20.
    int i = (d + 63 * 20 + 20) / 63 - 20;
    int j = d - 63 * i;
    assert(m + i < 21 * 3 && m + i < 21 * 3);
    assert(n + j < 21 * 3);
    char c = work_space[m + i][n + j];
    assert(strchr("XOxo.,a!?$#|-+", c));
    out[k] = c;
  }
  out[last + 1] = '\0';
}

// Rewrites a string of transformation 0 for transformation t. out must not overlap string and
// needs DFA_SPIRAL_CELLS + 1 bytes, since it is filled with '$' first. Edge characters are not
// turned, which does no harm as '-' and '|' accept the same input.
void dfa_relayout_string(char *out, const char *string, int t)
{
  if (t < 1) {
    strcpy(out, string);
    return;
  }
  memset(out, '$', DFA_SPIRAL_CELLS);
  int end = 0;
  for (int k = 0; string[k]; k++) {
    if (string[k] == '$')
      continue;
    // Column t tells where cell k lands, and the index turns that place back into a string
    // position. Positions nothing lands on keep '$', and the string ends after the highest one
    // used.
    int cell = dfa_spiral_index[dfa_spiral_order[k][t] + SPIRAL_INDEX_OFFSET];
    out[cell] = string[k];
    if (cell + 1 > end)
      end = cell + 1;
  }
  out[end] = '\0';
}

// i and j must lie within 20 of the anchor. A cell outside the spiral gives 0 too, so the result
// alone does not tell it from position 0.
int dfa_spiral_index_of(int i, int j)
{
  return dfa_spiral_index[63 * i + j + SPIRAL_INDEX_OFFSET];
}

// Runs the automaton over inputs from 0 to 3 and collects the pattern numbers of each state
// passed, the start included. Numbers beyond max_found are dropped and not counted.
int dfa_walk_inputs(const build_dfa *pdfa, const int *inputs, int input_count, int *found,
                    int max_found)
{
  int count = 0;
  int state = 1;
  for (int k = 0; state; k++) {
    for (int e = pdfa->states[state].att; e; e = pdfa->indexes[e].next)
      if (count < max_found)
        found[count++] = pdfa->indexes[e].val;
    // This test follows the collecting loop so that the state reached by the last input is still
    // reported.
    if (k >= input_count)
      break;
    state = pdfa->states[state].next[inputs[k]];
  }
  return count;
}

// Variation search.

namespace {

// One bit per input: 1 empty, 2 'O', 4 'X', 8 off the board. So 'x', empty or 'X', is 1 + 4 = 5
// and '$' is 15.
unsigned char mask_code(char c)
{
  switch (c) {
  case '.': case ',': case 'a': case '!':
    return 1;
  case 'O':
    return 2;
  case 'o':
    return 3;
  case 'X':
    return 4;
  case 'x':
    return 5;
  case '?':
    return 7;
  case '#': case '+': case '-': case '|':
    return 8;
  case '$':
    return 15;
  default:
    assert(0);
    return 0;
  }
}

}  // namespace

void dfa_pattern_set_init(dfa_pattern_set *set)
{
  set->num_patterns = 0;
  set->patterns = nullptr;
  set->last_pattern = nullptr;
  set->graph_nodes = 0;
}

// The set owns its patterns and their coded strings. Afterwards it is empty and can be filled
// again; arrays returned by dfa_patterns_optimize_variations belong to the caller and are not
// touched.
void dfa_pattern_set_release(dfa_pattern_set *set)
{
  dfa_pattern *p = set->patterns;
  while (p) {
    dfa_pattern *next = p->next;
    for (int v = 0; v < p->num_variations; v++)
      free(p->variation[v]);
    free(p);
    p = next;
  }
  dfa_pattern_set_init(set);
}

// Stores string as one more variation of pattern index, at most eight each. Indices must not go
// back: the last index adds to the last pattern and a higher one appends. With 2 patterns and
// index 4, patterns 2 and 3 are created without variations and 4 takes the string.
void dfa_patterns_add_pattern(dfa_pattern_set *set, const char *string, int index)
{
  [[maybe_unused]] const dfa_pattern_set *patterns = set;
  dfa_pattern *pattern;
  if (set->num_patterns > 0 && index == set->num_patterns - 1) {
    assert(patterns->last_pattern);
    assert(patterns->last_pattern->num_variations < 8);
    pattern = set->last_pattern;
  } else {
    assert(patterns->num_patterns <= index);
    // Patterns without strings fill the indices up to this one.
    do {
      pattern = static_cast<dfa_pattern *>(calloc(1, sizeof(dfa_pattern)));
      if (!pattern) {
        fprintf(stderr, "No memory left for dfa: %s", "patterns");
        exit(1);
      }
      if (set->last_pattern)
        set->last_pattern->next = pattern;
      else
        set->patterns = pattern;
      set->last_pattern = pattern;
    } while (++set->num_patterns <= index);
  }
  int length = static_cast<int>(strlen(string));
  // The codes have no terminator, so the length is kept beside them. The extra byte keeps the
  // request nonzero for an empty string.
  unsigned char *coded = static_cast<unsigned char *>(malloc(length + 1));
  if (!coded) {
    fprintf(stderr, "No memory left for dfa: %s", "patterns");
    exit(1);
  }
  for (int k = 0; k < length; k++)
    coded[k] = mask_code(string[k]);
  pattern->variation[pattern->num_variations] = coded;
  pattern->variation_length[pattern->num_variations] = length;
  pattern->num_variations++;
}

void dfa_patterns_set_last_pattern_variation(dfa_pattern_set *set, int variation)
{
  [[maybe_unused]] const dfa_pattern_set *patterns = set;
  assert(patterns->last_pattern);
  assert(patterns->last_pattern->num_variations > variation);
  set->last_pattern->current_variation = variation;
}

void dfa_patterns_select_shortest_variation(dfa_pattern_set *set)
{
  dfa_pattern *pattern = set->last_pattern;
  assert(pattern);
  int best = 0;
  // The strict comparison gives a tie to the lowest number.
  for (int v = 1; v < pattern->num_variations; v++)
    if (pattern->variation_length[v] < pattern->variation_length[best])
      best = v;
  pattern->current_variation = best;
}

// Counts the nodes the chosen variations would need, without building the automaton. For 'O' and
// 'o' the root leads to both patterns on input 1 and to the second alone on input 0, so the count
// is 3.
int dfa_patterns_build_graph(dfa_pattern_set *set)
{
  // One node per distinct list of live patterns at each level: the level's children
  // of a node are, per input, the patterns whose next cell accepts that input.
  std::vector<const dfa_pattern *> patterns;
  std::vector<int> root;
  for (const dfa_pattern *pattern = set->patterns; pattern; pattern = pattern->next) {
    // Patterns without a string take no part but keep their place, so that positions in the vector
    // match pattern numbers.
    if (pattern->num_variations > 0) {
      assert(pattern->current_variation < pattern->num_variations);
      root.push_back(static_cast<int>(patterns.size()));
    }
    patterns.push_back(pattern);
  }
  int nodes = 1;
  std::map<std::vector<int>, int> level = {{root, 0}};
  for (int depth = 0; !level.empty(); depth++) {
    std::map<std::vector<int>, int> next_level;
    for (const auto &[list, unused] : level) {
      (void)unused;
      for (int input = 0; input < 4; input++) {
        std::vector<int> child;
        for (int k : list) {
          const dfa_pattern *p = patterns[k];
          int v = p->current_variation;
          if (depth < p->variation_length[v] && (p->variation[v][depth] & (1 << input)))
            child.push_back(k);
        }
        // Lists keep the ascending order of the root, so equal sets of patterns compare equal and
        // are counted once per level.
        if (!child.empty() && next_level.emplace(child, 0).second)
          nodes++;
      }
    }
    level.swap(next_level);
  }
  set->graph_nodes = nodes;
  return nodes;
}

// Random search for variations that give fewer nodes. Each round starts from the best choice so
// far, changes a few patterns and keeps the result if the count falls. Returns one variation
// number per pattern in an array the caller must free, and leaves the set on that choice.
int *dfa_patterns_optimize_variations(dfa_pattern_set *set, int iterations)
{
  int n = set->num_patterns;
  int *best_variations = static_cast<int *>(malloc(sizeof(int) * (n > 0 ? n : 1)));
  assert(best_variations);
  int k = 0;
  for (dfa_pattern *p = set->patterns; p; p = p->next)
    best_variations[k++] = p->current_variation;
  int original = dfa_patterns_build_graph(set);
  int best = original;
  fprintf(stderr, "Original number of DFA states: %d\n", original - 1);
  fprintf(stderr, "Trying to optimize in %d iterations\n", iterations);
  // The seed comes from the patterns themselves, so the same set starts from the same seed on each
  // run.
  rand_seed(static_cast<uint32_t>(original + n));
  // With n patterns, 4 / n changes about four per round when all of them have a second variation.
  double probability = n > 0 ? 4.0 / n : 0;
  int failures = 0;
  // Without a second variation anywhere no round can change anything.
  bool choice = false;
  for (const dfa_pattern *p = set->patterns; p; p = p->next)
    choice = choice || p->num_variations > 1;
  while (iterations > 0 && choice) {
    bool changed = false;
    k = 0;
    for (dfa_pattern *p = set->patterns; p; p = p->next, k++) {
      p->current_variation = best_variations[k];
      if (p->num_variations > 1 && rand_unit() < probability) {
        // Draws among the other variations by skipping the best one: with best 2 of 4, draws 0, 1
        // and 2 mean variations 0, 1 and 3.
        int other = static_cast<int>(next_rand() % (p->num_variations - 1));
        p->current_variation = other >= best_variations[k] ? other + 1 : other;
        changed = true;
      }
    }
    // A round without a change does not use up an iteration. This is why choice is tested, as
    // otherwise the loop would not end.
    if (!changed)
      continue;
    fprintf(stderr, ".");
    int nodes = dfa_patterns_build_graph(set);
    iterations--;
    if (nodes < best) {
      k = 0;
      for (dfa_pattern *p = set->patterns; p; p = p->next)
        best_variations[k++] = p->current_variation;
      fprintf(stderr, "\nOptimized: %d => %d states (%d iterations left)\n", best - 1,
              nodes - 1, iterations);
      best = nodes;
      failures = 0;
    } else if (++failures >= 30) {
      // After 30 rounds in a row without gain the rate shifts by up to 1 / n: down above 6 / n, up
      // below 2 / n, and either way in between.
      double step = rand_unit() / n;
      if (probability > 6.0 / n)
        probability -= step;
      else if (probability >= 2.0 / n)
        probability += rand_unit() < 0.5 ? -step : step;
      else
        probability += step;
      failures = 0;
    }
  }
  // The last round may have been a worse trial, so the best choice and its node count are put
  // back.
  k = 0;
  for (dfa_pattern *p = set->patterns; p; p = p->next)
    p->current_variation = best_variations[k++];
  fprintf(stderr, "\nTotal optimization result: %d => %d states\n", original - 1, best - 1);
  set->graph_nodes = best;
  return best_variations;
}
