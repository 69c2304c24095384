/*
 * Keeps the colours and images of the current skin and paints backgrounds, text and restored areas
 * from them. Choosing a skin changes only its name and colours; the background, splash and preview
 * draws call load_skin_images, which reloads when skin_name and loaded_skin differ. Text and
 * restore calls load nothing, so after a change a background draw must come first. Colours are
 * converted to the screen's pixel format, so screen must exist before init_defaults runs.
 */
#include "handheld/skin.h"

#include <SDL_image.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

#include "handheld/app_state.h"
#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/input.h"
#include "handheld/platform.h"
#include "handheld/settings_file.h"
#include "handheld/subdirs.h"

skin_colors_record skin_colors;
std::vector<std::string> skin_names;
skin_images_record skin_images;

namespace {

// Skin whose images are loaded; empty when none are.
std::string loaded_skin;
// menu.png or help.png, whichever was drawn last.
SDL_Surface *background_image;

// Indexed by the NODE_ and GHOST_ values of skin.h, so the order must match; the set number
// completes names such as node_white_1.png.
const char *const sprite_names[4] = {"node_black", "node_white", "ghost_black", "ghost_white"};

bool file_exists(const char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// Bytes in memory red, green, blue, whatever the file held (palette, grey, RGBA).
SDL_Surface *to_rgb24(SDL_Surface *image) {
  // This 1x1 surface only carries the pixel format. Masks apply to the pixel as a number, so for
  // red to come first in memory it is the low byte on little-endian machines and the high byte on
  // big-endian ones.
  SDL_Surface *model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
    SDL_FreeSurface(model);
    model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  }
  if (!model)
    return image;
  SDL_Surface *converted = SDL_ConvertSurface(image, model->format, SDL_SWSURFACE);
  SDL_FreeSurface(model);
  // On failure the caller gets its own image back, still alive; on success that image is freed, so
  // only the returned pointer may be used.
  if (!converted)
    return image;
  SDL_FreeSurface(image);
  return converted;
}

void free_image(SDL_Surface **slot) {
  if (*slot)
    SDL_FreeSurface(*slot);
  *slot = nullptr;
}

Uint16 image_pixel(SDL_Surface *image, int x, int y) {
  if (!image || x < 0 || y < 0 || x >= image->w || y >= image->h)
    return 0;
  // Only a converted image holds three bytes a pixel; one whose conversion failed is
  // read as missing rather than past its pixels.
  if (image->format->BytesPerPixel != 3)
    return 0;
  const Uint8 *p = (const Uint8 *)image->pixels + y * image->pitch + 3 * x;
  return map_rgb(p[0], p[1], p[2]);
}

// A glyph is h bytes, one per row, its leftmost pixel in bit w - 1: at width 6, column 0 tests bit
// 5. Clear bits are painted from the image, so new text replaces old text in the same cells
// without a restore.
void draw_glyph_on_image(SDL_Surface *image, int x, int y, Uint16 colour, unsigned char c) {
  const int w = current_font.width, h = current_font.height;
  const unsigned char *rows = current_font.glyphs + c * h;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      put_pixel(x + i, y + j, (rows[j] >> (w - 1 - i)) & 1 ? colour : image_pixel(image, x + i, y + j));
}

void draw_text_on_image(SDL_Surface *image, int x, int y, const char *text, Uint16 colour) {
  lay_out_text(x, y, text, true, [&](int cx, int cy, unsigned char code) {
    draw_glyph_on_image(image, cx, cy, colour, code);
  });
}

// Both ends are included: w = 10 copies the 11 columns x to x + 10.
void restore_image_area(SDL_Surface *image, int x, int y, int w, int h) {
  for (int j = y; j <= y + h; j++)
    for (int i = x; i <= x + w; i++)
      put_pixel(i, j, image_pixel(image, i, j));
}

void draw_image_or_black(SDL_Surface *image) {
  if (!image) {
    fill_screen(0);
    return;
  }
  SDL_Rect at = {0, 0, 0, 0};
  SDL_BlitSurface(image, nullptr, screen, &at);
}

void take_skin_color(const char *key, const char *value) {
  struct {
    const char *key;
    Uint16 *field;
  } const colours[] = {
      {"grid_color", &skin_colors.grid_color},
      {"coord_color", &skin_colors.coord_color},
      {"game_color", &skin_colors.game_color},
      {"last_color_white", &skin_colors.last_color_white},
      {"last_color_black", &skin_colors.last_color_black},
      {"menu_warning_color", &skin_colors.menu_warning_color},
      {"menu_select_color", &skin_colors.menu_select_color},
      {"menu_text_color", &skin_colors.menu_text_color},
      {"menu_black_color", &skin_colors.menu_black_color},
      {"menu_white_color", &skin_colors.menu_white_color},
      {"menu_red_color", &skin_colors.menu_red_color},
      {"menu_green_color", &skin_colors.menu_green_color},
      {"menu_note_color", &skin_colors.menu_note_color},
      {"menu_help_color", &skin_colors.menu_help_color},
  };
  for (const auto &entry : colours) {
    if (strcasecmp(key, entry.key) != 0)
      continue;
    long number = config_number(value);
    // A 0x value is split into red, green and blue: 0xa01010 gives 160, 16, 16. Anything else is
    // stored as a ready screen pixel, cut to 16 bits. value[1] is read only after a '0', so an
    // empty value is not read past its end.
    if (value[0] == '0' && value[1] == 'x')
      *entry.field = map_rgb((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF);
    else
      *entry.field = (Uint16)number;
    return;
  }
}

}  // namespace

Uint16 map_rgb(int r, int g, int b) { return (Uint16)SDL_MapRGB(screen->format, (Uint8)r, (Uint8)g, (Uint8)b); }

void set_default_colors() {
  skin_colors.grid_color = 0;
  skin_colors.coord_color = 0;
  skin_colors.game_color = map_rgb(255, 0, 0);
  skin_colors.last_color_white = map_rgb(0, 0, 0);
  skin_colors.last_color_black = map_rgb(255, 255, 255);
  skin_colors.menu_warning_color = map_rgb(255, 0, 0);
  skin_colors.menu_select_color = map_rgb(0, 255, 255);
  skin_colors.menu_text_color = map_rgb(144, 144, 144);
  skin_colors.menu_black_color = map_rgb(0, 0, 0);
  skin_colors.menu_white_color = map_rgb(255, 255, 255);
  skin_colors.menu_red_color = map_rgb(255, 0, 0);
  skin_colors.menu_green_color = map_rgb(0, 255, 0);
  skin_colors.menu_note_color = map_rgb(255, 255, 0);
  skin_colors.menu_help_color = map_rgb(0, 255, 255);
}

// Defaults go in first because the files overwrite only what they name, and load_config must
// settle skin_name before the colours and images are read from its folder.
void init_defaults() {
  app_state.go_board_width = 5;
  app_state.settings.go_show_coord = 1;
  set_default_colors();
  snprintf(app_state.filename, FILENAME_SIZE, "%s", "new_game.sgf");
  app_state.settings.go_level = 5;
  app_state.settings.go_player_color = 1;
  app_state.settings.go_handicap = 0;
  app_state.settings.go_komi = 0;
  app_state.settings.go_game_mode = 0;
  app_state.screenshot_request = 0;
  list_subdirs("./skins/", MAX_SKINS, skin_names);
  // Drops the '/' that list_subdirs appends, so no name is empty here.
  for (std::string &name : skin_names)
    name.pop_back();
  snprintf(skin_name, SKIN_NAME_SIZE, "%s", "default");
  load_config();
  load_skin_config();
  load_skin_images();
  reset_game_flags();
}

void load_skin_config() {
  char path[300];
  snprintf(path, sizeof path, "./skins/%s/skin.cfg", skin_name);
  // The default file is read only when the skin's own cannot be opened; one that opens but lacks
  // keys is not topped up from it.
  if (!read_config_lines(path, take_skin_color))
    read_config_lines("./skins/default/skin.cfg", take_skin_color);
}

int select_skin(const char *name) {
  if (strcasecmp(name, skin_name) == 0)
    return 0;
  // loaded_skin keeps the old name, and that difference is what makes the next background draw
  // reload the images.
  snprintf(skin_name, SKIN_NAME_SIZE, "%s", name);
  load_skin_config();
  return 1;
}

// The old image is freed first, so a failure leaves the slot null. The fallback depends on
// existence alone: a file that is present but cannot be decoded gives 1.
int load_skin_image(SDL_Surface **slot, const char *file, bool fall_back) {
  free_image(slot);
  char path[300];
  snprintf(path, sizeof path, "./skins/%s/%s", skin_name, file);
  if (!file_exists(path)) {
    if (!fall_back)
      return 1;
    snprintf(path, sizeof path, "./skins/default/%s", file);
  }
  *slot = IMG_Load(path);
  return *slot ? 0 : 1;
}

void load_skin_images() {
  if (!loaded_skin.empty() && strcasecmp(loaded_skin.c_str(), skin_name) == 0)
    return;
  // background_image only borrows the menu or help surface, and both are about to be freed.
  background_image = nullptr;
  struct {
    SDL_Surface **slot;
    const char *file;
    bool fall_back, read_back;
  } const images[] = {
      {&skin_images.board, "board.png", true, true},   {&skin_images.splash, "splash.png", true, false},
      {&skin_images.menu, "menu.png", true, true},     {&skin_images.help, "help.png", true, true},
      {&skin_images.preview, "skin.png", false, false},
  };
  // Images marked read_back are sampled by image_pixel and so need 24-bit pixels; the splash is
  // only blitted. A failed load here is tolerated: the slot stays null and its background is drawn
  // black.
  for (const auto &image : images) {
    load_skin_image(image.slot, image.file, image.fall_back);
    if (image.read_back && *image.slot)
      *image.slot = to_rgb24(*image.slot);
  }
  // Sprites are not passed through to_rgb24, whose format has no alpha channel and would lose
  // their transparency.
  for (int set = 0; set < 3; set++) {
    for (int kind = 0; kind < 4; kind++) {
      char file[64];
      snprintf(file, sizeof file, "%s_%d.png", sprite_names[kind], set);
      if (load_skin_image(&skin_images.sprites[set][kind], file, true) != 0) {
        fprintf(stderr, "quorvel: no stone image %s in skin \"%s\" nor in the default skin\n", file, skin_name);
        quit_app(1);
      }
    }
  }
  loaded_skin = skin_name;
}

void free_skin_images() {
  SDL_Surface **plain[] = {&skin_images.board, &skin_images.splash, &skin_images.menu, &skin_images.help,
                           &skin_images.preview};
  for (SDL_Surface **slot : plain)
    free_image(slot);
  for (auto &set : skin_images.sprites)
    for (SDL_Surface *&sprite : set)
      free_image(&sprite);
  background_image = nullptr;
  // With the name cleared, the next draw loads everything again, even for the same skin.
  loaded_skin.clear();
}

void draw_splash() {
  load_skin_images();
  draw_image_or_black(skin_images.splash);
}

void show_splash() {
  // Two rounds put the splash on both pages if flip_screen alternates between two.
  for (int k = 0; k < 2; k++) {
    draw_splash();
    flip_screen();
  }
  // 50 polls, 100 ms apart, make the 5 seconds.
  for (int k = 0; k < 50; k++) {
    input_event event;
    read_input(&event);
    if (event.buttons & (PAD_X | PAD_PANEL))
      return;
    platform->delay_ms(100);
  }
}

void draw_board_background() {
  load_skin_images();
  draw_image_or_black(skin_images.board);
}

void draw_menu_background() {
  load_skin_images();
  draw_image_or_black(skin_images.menu);
  background_image = skin_images.menu;
}

void draw_help_background() {
  load_skin_images();
  draw_image_or_black(skin_images.help);
  background_image = skin_images.help;
}

void draw_skin_preview() {
  load_skin_images();
  if (!skin_images.preview)
    return;
  // Right and bottom edges land at 316 and 236: a 96x72 preview starts at (220, 164).
  SDL_Rect at = {(Sint16)(316 - skin_images.preview->w), (Sint16)(236 - skin_images.preview->h), 0, 0};
  SDL_BlitSurface(skin_images.preview, nullptr, screen, &at);
}

Uint16 board_image_pixel(int x, int y) { return image_pixel(skin_images.board, x, y); }
void draw_glyph_on_board(int x, int y, Uint16 colour, unsigned char c) {
  draw_glyph_on_image(skin_images.board, x, y, colour, c);
}
void draw_text_on_board(int x, int y, const char *text, Uint16 colour) {
  draw_text_on_image(skin_images.board, x, y, text, colour);
}
void restore_board_area(int x, int y, int w, int h) { restore_image_area(skin_images.board, x, y, w, h); }

// Until a menu or help background is drawn after a load, background_image is null and these read
// and restore black.
Uint16 bg_image_pixel(int x, int y) { return image_pixel(background_image, x, y); }
void draw_glyph_on_bg(int x, int y, Uint16 colour, unsigned char c) {
  draw_glyph_on_image(background_image, x, y, colour, c);
}
void draw_text_on_bg(int x, int y, const char *text, Uint16 colour) {
  draw_text_on_image(background_image, x, y, text, colour);
}
void restore_bg_area(int x, int y, int w, int h) { restore_image_area(background_image, x, y, w, h); }
