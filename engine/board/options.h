#pragma once
// Engine-wide option words read by many stages. The playing level is set from
// outside (the front end's settings, the optional "level" file).

// The playing level; every reading limit follows from it. Starts at 10.
extern int level;
// Bit word of debugging switches; 0 unless a developer sets bits.
extern int debug_flags;
// Option words. Nothing in the program changes them from the values given;
// each stage that reads one says what a set word would change.
extern int print_flags;              // diagnostic dumps (estimate and influence maps)
extern int scoring_mode;             // no status revisions, no aftermath moves
extern int area_scoring;             // area instead of territory counting
extern int owl_threats_on;           // owl threat reading in every dragon build
extern int phase_scaled_influence;   // influence scaled by the game phase
extern int strict_territory_regions; // territory regions without leaks
extern int owl_gain_extension;       // owl attacks that only capture a worm
extern int worm_threats_off;         // no worm threats, no owl threats (aftermath play-out)
extern int endgame_disabled;         // no endgame stage
extern int capture_dead_stones;      // forces the aftermath stage and its capturing variant
extern int force_aftermath;          // forces the aftermath stage
extern int resign_allowed;           // enables the hopeless-position test
extern int mirror_go_check;          // looks for a mirror move first
extern int mirror_stones_limit;      // stones up to which mirror moves are sought; -1 no limit
extern int thrashing_revision_off;   // no revision of thrashing dragons
extern int show_score_estimate;      // prints the score estimate at every move generation
extern int board_display_mode;       // 1 dragon-status display, 2 eye display
extern int print_analysis_report;    // worms and dragons report, all move reasons
extern int show_statistics;          // reading statistics after each move generation
extern int adaptive_strategy;        // strategy weights chosen from the game status
extern int large_scale_search;       // owl attacks on distant dragons; larger ineffective-attack penalty
