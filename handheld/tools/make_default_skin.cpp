// Draws the default skin into a folder: the wooden board, splash, menu, help and
// preview images, the three sets of shaded stone and cursor sprites, and skin.cfg.
//   make_default_skin <folder>
// Everything is computed from the code below, so the skin is rebuilt with the program.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "handheld/font_data.h"
#include "handheld/png_writer.h"

namespace {

struct colour {
  float r, g, b;
};

colour mix(colour a, colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

colour scale(colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Straight (not premultiplied) RGBA in 0..1.
struct canvas {
  int w, h;
  std::vector<float> px;
  canvas(int width, int height) : w(width), h(height), px((size_t)width * height * 4, 0.0f) {}
  float *at(int x, int y) { return &px[((size_t)y * w + x) * 4]; }
  void set(int x, int y, colour c, float a = 1.0f) {
    float *p = at(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = a;
  }
  // Paints c with coverage a over what is there.
  void over(int x, int y, colour c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0)
      return;
    float *p = at(x, y);
    float out_a = a + p[3] * (1 - a);
    if (out_a <= 0)
      return;
    for (int k = 0; k < 3; k++) {
      float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
      p[k] = (src * a + p[k] * p[3] * (1 - a)) / out_a;
    }
    p[3] = out_a;
  }
  bool save(const std::string &path, bool alpha) const {
    int bpp = alpha ? 4 : 3;
    std::vector<uint8_t> bytes((size_t)w * h * bpp);
    for (size_t i = 0; i < (size_t)w * h; i++)
      for (int k = 0; k < bpp; k++)
        bytes[i * bpp + k] = (uint8_t)std::lround(std::clamp(px[i * 4 + k], 0.0f, 1.0f) * 255.0f);
    return write_png_pixels(path.c_str(), w, h, bpp, bytes.data()) == 1;
  }
};

float hash2(int x, int y) {
  uint32_t n = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return (float)((n ^ (n >> 16)) & 0xffffff) / (float)0xffffff;
}

float smooth_noise(float x, float y) {
  int ix = (int)std::floor(x), iy = (int)std::floor(y);
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = hash2(ix, iy), b = hash2(ix + 1, iy), c = hash2(ix, iy + 1), d = hash2(ix + 1, iy + 1);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

float fractal_noise(float x, float y) {
  float sum = 0, amp = 0.5f;
  for (int octave = 0; octave < 4; octave++) {
    sum += amp * smooth_noise(x, y);
    x *= 2.03f, y *= 2.03f, amp *= 0.5f;
  }
  return sum;
}

// Light kaya with a grain running across the screen.
colour wood(float x, float y) {
  const colour light = {0.87f, 0.70f, 0.43f}, dark = {0.70f, 0.50f, 0.27f};
  float warp = fractal_noise(x * 0.012f, y * 0.05f) * 22.0f;
  float grain = 0.5f + 0.5f * std::sin((y + warp) * 0.42f);
  grain = std::pow(grain, 4.0f);
  float fibre = fractal_noise(x * 0.25f, y * 2.2f) - 0.5f;
  float patch = fractal_noise(x * 0.01f + 7.0f, y * 0.01f) - 0.5f;
  colour c = mix(light, dark, std::clamp(0.45f * grain + 0.18f * fibre + 0.35f * patch + 0.12f, 0.0f, 1.0f));
  // Edges a little darker, as under a lamp.
  float ex = std::min(x, 319 - x) / 40.0f, ey = std::min(y, 239 - y) / 40.0f;
  float edge = std::clamp(std::min(ex, ey), 0.0f, 1.0f);
  return scale(c, 0.86f + 0.14f * edge);
}

void fill_wood(canvas &c) {
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.set(x, y, wood((float)x * 320.0f / c.w, (float)y * 240.0f / c.h));
}

// A shaded stone of diameter d with its centre at (cx, cy) in pixel units; alpha
// scales it (cursor ghosts), shadow adds the soft drop shadow to the lower right.
void paint_stone(canvas &c, float cx, float cy, float d, bool black, float alpha, bool shadow) {
  const float r = d / 2;
  const int sub = 4;
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  const float hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
  int x0 = (int)std::floor(cx - r - 1), x1 = (int)std::ceil(cx + r + 3);
  int y0 = (int)std::floor(cy - r - 1), y1 = (int)std::ceil(cy + r + 3);
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      if (shadow) {
        float sx = x + 0.5f - (cx + d * 0.07f + 0.6f), sy = y + 0.5f - (cy + d * 0.09f + 0.7f);
        float dist = std::sqrt(sx * sx + sy * sy) / r;
        float a = std::clamp((1.12f - dist) / 0.25f, 0.0f, 1.0f) * 0.45f;
        c.over(x, y, {0.12f, 0.07f, 0.03f}, a);
      }
      colour sum = {0, 0, 0};
      int inside = 0;
      for (int j = 0; j < sub; j++) {
        for (int i = 0; i < sub; i++) {
          float nx = (x + (i + 0.5f) / sub - cx) / r, ny = (y + (j + 0.5f) / sub - cy) / r;
          float q = nx * nx + ny * ny;
          if (q > 1)
            continue;
          inside++;
          float nz = std::sqrt(1 - q);
          float diffuse = std::max(0.0f, (nx * lx + ny * ly + nz * lz));
          float shine = std::pow(std::max(0.0f, (nx * lx + ny * ly + nz * (lz + 1)) / hl), black ? 24.0f : 40.0f);
          colour s;
          if (black) {
            float v = 0.05f + 0.16f * diffuse * diffuse + 0.55f * shine;
            s = {v, v, v * 1.05f};
          } else {
            float v = 0.60f + 0.34f * diffuse + 0.10f * shine;
            s = {v * 0.99f, v * 0.98f, v * 0.95f};
          }
          sum.r += s.r, sum.g += s.g, sum.b += s.b;
        }
      }
      if (inside)
        c.over(x, y, scale(sum, 1.0f / inside), alpha * inside / (float)(sub * sub));
    }
  }
}

// A sprite of w x w pixels: the stone's diameter is w - 2, its centre lies on pixel
// (w - 2) / 2 (the pixel that lands on the board point), the two spare columns and
// rows take the shadow.
bool write_sprite(const std::string &path, int w, bool black, bool ghost) {
  canvas c(w, w);
  int h = (w - 2) / 2;
  paint_stone(c, h + 0.5f, h + 0.5f, (float)(w - 2), black, ghost ? (black ? 0.55f : 0.75f) : 1.0f, !ghost);
  if (ghost && !black) {
    // A white ghost is close to the light wood: a thin dark rim shows its outline.
    const float r = (w - 2) / 2.0f;
    for (int y = 0; y < w; y++)
      for (int x = 0; x < w; x++) {
        float d = std::hypot(x + 0.5f - (h + 0.5f), y + 0.5f - (h + 0.5f));
        float cover = std::clamp(1.0f - std::fabs(d - (r - 0.7f)) / 0.8f, 0.0f, 1.0f);
        c.over(x, y, {0.25f, 0.18f, 0.10f}, 0.6f * cover);
      }
  }
  return c.save(path, true);
}

// Text of the 6x10 font, each font pixel a size x size block.
void paint_text(canvas &c, int x, int y, const char *text, int size, colour ink, float alpha = 1.0f) {
  for (int n = 0; text[n]; n++) {
    const unsigned char *rows = font_6x10 + (unsigned char)text[n] * 10;
    for (int j = 0; j < 10; j++)
      for (int i = 0; i < 6; i++)
        if ((rows[j] >> (5 - i)) & 1)
          for (int v = 0; v < size; v++)
            for (int u = 0; u < size; u++)
              c.over(x + (n * 6 + i) * size + u, y + j * size + v, ink, alpha);
  }
}

int text_width(const char *text, int size) { return (int)std::string(text).size() * 6 * size; }

void paint_line(canvas &c, int x0, int y0, int x1, int y1, colour ink) {
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      c.over(x, y, ink, 1.0f);
}

// A small board of n lines: cell pixels apart from (x0, y0), stones given as rows of
// ".", "X" (black) and "O" (white).
void paint_board(canvas &c, int n, int x0, int y0, int cell, const std::vector<std::string> &rows) {
  const colour ink = {0.13f, 0.09f, 0.05f};
  int grid = cell * (n - 1);
  for (int k = 0; k < n; k++) {
    paint_line(c, x0, y0 + k * cell, x0 + grid, y0 + k * cell, ink);
    paint_line(c, x0 + k * cell, y0, x0 + k * cell, y0 + grid, ink);
  }
  for (int j = 0; j < (int)rows.size(); j++)
    for (int i = 0; i < (int)rows[j].size(); i++)
      if (rows[j][i] != '.')
        paint_stone(c, x0 + i * cell + 0.5f, y0 + j * cell + 0.5f, (float)cell - 1, rows[j][i] == 'X', 1.0f,
                    true);
}

bool write_board(const std::string &dir) {
  canvas c(320, 240);
  fill_wood(c);
  return c.save(dir + "/board.png", false);
}

bool write_splash(const std::string &dir) {
  canvas c(320, 240);
  fill_wood(c);
  paint_board(c, 9, 40, 118, 30,
              {".........", ".........", "...XO.O..", "..XOX....", ".........", "........."});
  const colour title = {0.20f, 0.11f, 0.04f};
  const char *name = "Quorvel";
  int x = (320 - text_width(name, 6)) / 2;
  paint_text(c, x + 2, 22, name, 6, {1.0f, 0.93f, 0.75f}, 0.5f);
  paint_text(c, x, 20, name, 6, title);
  const char *line = "Go on the handheld";
  paint_text(c, (320 - text_width(line, 2)) / 2, 84, line, 2, title);
  // The hint sits on a band of its own, clear of the board's lines.
  for (int y = 220; y < 240; y++)
    for (int x = 0; x < 320; x++)
      c.over(x, y, y == 220 ? title : colour{0.96f, 0.92f, 0.82f}, y == 220 ? 0.8f : 0.94f);
  const char *hint = "press X";
  paint_text(c, (320 - text_width(hint, 1)) / 2, 226, hint, 1, title);
  return c.save(dir + "/splash.png", false);
}

// Pale wood for the menu and plain paper for the help text and the file browser. The
// menu's row texts are the colour of the side panel's values over the board, so all
// three images are light and every text colour of the skin is dark.
void fill_pale_wood(canvas &c) {
  const colour cream = {0.96f, 0.92f, 0.82f}, rim = {0.36f, 0.24f, 0.12f};
  for (int y = 0; y < c.h; y++) {
    for (int x = 0; x < c.w; x++) {
      bool frame = x < 3 || y < 3 || x >= c.w - 3 || y >= c.h - 3;
      bool outer = x < 1 || y < 1 || x >= c.w - 1 || y >= c.h - 1;
      colour pale = mix(wood((float)x, (float)y), cream, 0.55f);
      c.set(x, y, outer ? scale(rim, 0.7f) : frame ? rim : pale);
    }
  }
}

void fill_paper(canvas &c) {
  const colour paper = {0.95f, 0.93f, 0.87f};
  for (int y = 0; y < c.h; y++) {
    for (int x = 0; x < c.w; x++) {
      float fibre = fractal_noise(x * 0.3f, y * 0.3f) - 0.5f;
      float cloud = fractal_noise(x * 0.02f + 3.0f, y * 0.02f) - 0.5f;
      c.set(x, y, scale(paper, 1.0f + 0.03f * fibre + 0.02f * cloud));
    }
  }
}

bool write_menu(const std::string &dir) {
  canvas c(320, 240);
  fill_pale_wood(c);
  return c.save(dir + "/menu.png", false);
}

bool write_help(const std::string &dir) {
  canvas c(320, 240);
  fill_paper(c);
  return c.save(dir + "/help.png", false);
}

bool write_preview(const std::string &dir) {
  canvas c(96, 72);
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.set(x, y, wood(x * 3.3f, y * 3.3f));
  paint_board(c, 7, 12, 6, 10, {".......", "..X.O..", "..XOO..", "...X...", "...XO..", ".......", "......."});
  for (int x = 0; x < c.w; x++)
    c.set(x, 0, {0.1f, 0.07f, 0.04f}), c.set(x, c.h - 1, {0.1f, 0.07f, 0.04f});
  for (int y = 0; y < c.h; y++)
    c.set(0, y, {0.1f, 0.07f, 0.04f}), c.set(c.w - 1, y, {0.1f, 0.07f, 0.04f});
  return c.save(dir + "/skin.png", false);
}

bool write_skin_cfg(const std::string &dir) {
  FILE *file = fopen((dir + "/skin.cfg").c_str(), "w");
  if (!file)
    return false;
  fputs("# Colours of the default skin, as 0xRRGGBB.\n"
        "grid_color=0x21160b\n"
        "coord_color=0x3b2612\n"
        "game_color=0xa01010\n"
        "# The last-move mark: on a black stone, on a white stone.\n"
        "last_color_white=0xff4a2a\n"
        "last_color_black=0xd02010\n"
        "# Texts over the pale menu, the paper help page and the board's side panel.\n"
        "menu_warning_color=0xb81c10\n"
        "menu_select_color=0x0a4aa8\n"
        "menu_text_color=0x3a2c1e\n"
        "menu_black_color=0x000000\n"
        "menu_white_color=0xffffff\n"
        "menu_red_color=0xa00c0c\n"
        "menu_green_color=0x1a6a1a\n"
        "menu_note_color=0x805800\n"
        "menu_help_color=0x1c2430\n",
        file);
  return fclose(file) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_default_skin <folder>\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = write_board(dir) && write_splash(dir) && write_menu(dir) && write_help(dir) && write_preview(dir) &&
            write_skin_cfg(dir);
  // Sprite widths: the stone fills the smallest cell of its set less one pixel
  // (19x19: 12, 12x12: 18, 8x8: 26), plus two for the shadow.
  const int widths[3] = {13, 19, 27};
  for (int set = 0; set < 3 && ok; set++) {
    const char *kinds[4] = {"node_black", "node_white", "ghost_black", "ghost_white"};
    for (int kind = 0; kind < 4 && ok; kind++) {
      std::string path = dir + "/" + kinds[kind] + "_" + std::to_string(set) + ".png";
      ok = write_sprite(path, widths[set], kind % 2 == 0, kind >= 2);
    }
  }
  if (!ok) {
    fprintf(stderr, "make_default_skin: cannot write the skin into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
