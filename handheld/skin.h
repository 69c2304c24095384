#pragma once
// Skins: a folder under "./skins/" with the colour file "skin.cfg" and PNG images,
// the default skin standing in for missing images; and text drawn over the images.
#include <SDL.h>

#include <string>
#include <vector>

struct skin_colors_record {
  Uint16 grid_color;
  Uint16 coord_color;
  Uint16 game_color;
  Uint16 last_color_white;
  Uint16 last_color_black;
  Uint16 menu_warning_color;
  Uint16 menu_select_color;
  Uint16 menu_text_color;
  Uint16 menu_black_color;
  Uint16 menu_white_color;
  Uint16 menu_red_color;
  Uint16 menu_green_color;
  Uint16 menu_note_color;
  Uint16 menu_help_color;
};
extern skin_colors_record skin_colors;

constexpr int MAX_SKINS = 50;
// Installed skins (folder names without the trailing '/'), sorted; may be empty.
extern std::vector<std::string> skin_names;

// Stone sprites of one set: index by these.
enum { NODE_BLACK = 0, NODE_WHITE = 1, GHOST_BLACK = 2, GHOST_WHITE = 3 };
struct skin_images_record {
  SDL_Surface *board;    // the three read-back images are 24-bit RGB
  SDL_Surface *splash;
  SDL_Surface *menu;
  SDL_Surface *help;
  SDL_Surface *preview;
  SDL_Surface *sprites[3][4];  // set 0: 13 lines and more, 1: 9 to 12, 2: below 9
};
extern skin_images_record skin_images;

// The screen pixel of a colour.
Uint16 map_rgb(int r, int g, int b);
// Start-up: defaults, skin list, "./go.cfg", the skin's colours and images, and
// reset_game_flags.
void init_defaults();
// The default colours (grid and coordinates black).
void set_default_colors();
// Reads the skin's "skin.cfg", or the default skin's; keys it lacks keep their value.
void load_skin_config();
// 0 when name is the current skin (ignoring case); else makes it current, reads its
// colours and gives 1; the images follow at the next draw.
int select_skin(const char *name);
// Loads every image of the current skin unless loaded for it; a stone sprite missing
// in the skin and the default skin ends the program with status 1.
void load_skin_images();
// Loads "./skins/<skin>/<file>" into *slot (with fall_back, the default skin's file
// when the skin lacks it); 0 when loaded, 1 when not.
int load_skin_image(SDL_Surface **slot, const char *file, bool fall_back);
// Frees every image and forgets which skin they were for.
void free_skin_images();

void draw_splash();
// The splash for up to 5 seconds, ended early by X or panel.
void show_splash();
void draw_board_background();
void draw_menu_background();
void draw_help_background();
void draw_skin_preview();

// Text and areas over board.png: the image's pixel at screen (x, y) (black where
// there is none), a glyph over it, text over it (folded), and copying it back.
Uint16 board_image_pixel(int x, int y);
void draw_glyph_on_board(int x, int y, Uint16 colour, unsigned char c);
void draw_text_on_board(int x, int y, const char *text, Uint16 colour);
void restore_board_area(int x, int y, int w, int h);
// The same over the background drawn last of menu.png and help.png.
Uint16 bg_image_pixel(int x, int y);
void draw_glyph_on_bg(int x, int y, Uint16 colour, unsigned char c);
void draw_text_on_bg(int x, int y, const char *text, Uint16 colour);
void restore_bg_area(int x, int y, int w, int h);
