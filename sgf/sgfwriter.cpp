#include "sgf/sgfwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "sgf/xalloc.h"
#include "utils/text.h"

namespace {

// A line break follows a ']' once the line is past this column.
constexpr int LINE_WIDTH = 60;

// Properties whose further values go into the same brackets, one a line.
constexpr bool TEXT_GROUP = true;
constexpr bool PLAIN = false;

// Bit set in a property code's first letter while its node is written.
constexpr uint16_t WRITTEN_MARK = 0x20;

FILE *sgf_outfile;
int sgf_column;

void sgfEmitChar(char c)
{
  if (c == '\n') {
    if (sgf_column > 0)
      fputc('\n', sgf_outfile);
    sgf_column = 0;
    return;
  }
  fputc(c, sgf_outfile);
  sgf_column++;
  if (c == ']' && sgf_column > LINE_WIDTH) {
    fputc('\n', sgf_outfile);
    sgf_column = 0;
  }
}

void sgfEmitText(const char *text)
{
  for (; *text; text++)
    sgfEmitChar(*text);
}

// White space that the reader skips before a value but keeps after a '\'. A
// leading line break cannot be kept: after a '\' it is a soft line break.
bool isSkippedWhite(char c)
{
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// A value goes out with its escapes and never gets a line break inside it.
void emitValue(const char *text)
{
  if (isSkippedWhite(*text)) {
    fputc('\\', sgf_outfile);
    sgf_column++;
  }
  for (; *text; text++) {
    if (*text == ']' || *text == '[' || *text == '\\') {
      fputc('\\', sgf_outfile);
      sgf_column++;
    }
    fputc(*text, sgf_outfile);
    sgf_column++;
  }
}

// Writes every unwritten value of the code at node, marking them written.
void sgfEmitProp(sgf_node *node, uint16_t code, bool text_group)
{
  int written = 0;
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next) {
    if (prop->code != code)
      continue;
    prop->code |= WRITTEN_MARK;
    if (written == 0) {
      sgfEmitChar(static_cast<char>(code & 0xff));
      if ((code >> 8) != ' ')
        sgfEmitChar(static_cast<char>(code >> 8));
      sgfEmitChar('[');
    } else if (text_group) {
      sgfEmitChar('\n');
    } else {
      sgfEmitText("][");
    }
    emitValue(prop->text);
    written++;
  }
  if (written == 0)
    return;
  sgfEmitChar(']');
  if (code == sgfPropCode("AW") || code == sgfPropCode("AB") || code == sgfPropCode("AE") ||
      (text_group && written > 1))
    sgfEmitChar('\n');
}

void sgfEmitTextProp(sgf_node *node, const char *name)
{
  sgfEmitProp(node, sgfPropCode(name), TEXT_GROUP);
}

void sgfEmitPlainProp(sgf_node *node, const char *name)
{
  sgfEmitProp(node, sgfPropCode(name), PLAIN);
}

void sgfEmitOtherProps(sgf_node *node)
{
  for (sgf_prop *prop = node->first_prop; prop; prop = prop->next)
    if (!(prop->code & WRITTEN_MARK))
      sgfEmitProp(node, prop->code, PLAIN);
}

void sgfUnmarkProps(sgf_prop *prop)
{
  for (; prop; prop = prop->next)
    prop->code &= static_cast<uint16_t>(~WRITTEN_MARK);
}

void sgfEmitNode(sgf_node *node)
{
  sgfEmitChar(';');
  sgfEmitPlainProp(node, "B ");
  sgfEmitPlainProp(node, "W ");
  sgfEmitTextProp(node, "N ");
  sgfEmitTextProp(node, "C ");
  sgfEmitOtherProps(node);
  sgfUnmarkProps(node->first_prop);
}

// The root's game information, a fixed order on separate lines, then the rest of its properties.
void emitRoot(sgf_node *root)
{
  sgfEmitText("(;");
  if (sgfFindProp(root, sgfPropCode("GM")))
    sgfEmitPlainProp(root, "GM");
  else
    sgfEmitText("GM[1]");
  sgfEmitPlainProp(root, "FF");
  sgfEmitChar('\n');
  sgfEmitPlainProp(root, "SZ");
  sgfEmitChar('\n');
  sgfEmitPlainProp(root, "GN");
  sgfEmitChar('\n');
  sgfEmitPlainProp(root, "DT");
  sgfEmitChar('\n');
  sgfEmitTextProp(root, "PB");
  sgfEmitTextProp(root, "BR");
  sgfEmitChar('\n');
  sgfEmitTextProp(root, "PW");
  sgfEmitTextProp(root, "WR");
  sgfEmitChar('\n');
  sgfEmitTextProp(root, "N ");
  sgfEmitTextProp(root, "C ");
  sgfEmitOtherProps(root);
  sgfEmitChar('\n');
  sgfUnmarkProps(root->first_prop);
}

// Writes the nodes of the main line below node while it does not branch; gives the first
// child where it branches, or null at its end.
sgf_node *emitMainLine(sgf_node *node)
{
  sgf_node *child = node->first_child;
  while (child && !child->next_sibling) {
    sgfEmitNode(child);
    child = child->first_child;
  }
  return child;
}

// Writes the whole tree: the main line inline, each branch as variations in parentheses.
// The variations still to write are kept on a heap stack, so deep nesting cannot exhaust
// the call stack.
void sgfEmitTree(sgf_node *root)
{
  emitRoot(root);
  size_t capacity = 64, depth = 0;
  sgf_node **pending = static_cast<sgf_node **>(xalloc(capacity * sizeof(sgf_node *)));
  pending[depth++] = emitMainLine(root);
  while (depth > 0) {
    sgf_node *variation = pending[depth - 1];
    if (!variation) {
      depth--;
      sgfEmitChar(')');
      continue;
    }
    pending[depth - 1] = variation->next_sibling;
    sgfEmitChar('\n');
    sgfEmitChar('(');
    sgfEmitNode(variation);
    sgf_node *branch = emitMainLine(variation);
    if (depth == capacity) {
      capacity *= 2;
      pending = static_cast<sgf_node **>(xrealloc(pending, capacity * sizeof(sgf_node *)));
    }
    pending[depth++] = branch;
  }
  free(pending);
  sgfEmitChar('\n');
}

// Writes the tree to an open stream; 1 when every byte reached it.
int emitToStream(FILE *stream, sgf_node *root)
{
  sgf_outfile = stream;
  sgf_column = 0;
  sgfEmitTree(root);
  sgf_outfile = nullptr;
  return fflush(stream) == 0 && !ferror(stream);
}

// Permissions for the new file: the old file's, or what creating it anew would give.
mode_t newFileMode(const char *path)
{
  struct stat old;
  if (stat(path, &old) == 0 && S_ISREG(old.st_mode))
    return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int writeFileSafely(sgf_node *root, const char *path)
{
  size_t length = strlen(path) + 8;
  char *temporary = static_cast<char *>(xalloc(length));
  snprintf(temporary, length, "%s.XXXXXX", path);
  int fd = mkstemp(temporary);
  FILE *stream = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!stream) {
    if (fd >= 0) {
      close(fd);
      unlink(temporary);
    }
    fprintf(stderr, "Can not open %s\n", path);
    free(temporary);
    return 0;
  }
  fchmod(fd, newFileMode(path));
  sgfStampDateApp(root, 0);
  int ok = emitToStream(stream, root);
  ok = fsync(fd) == 0 && ok;
  ok = fclose(stream) == 0 && ok;
  ok = ok && rename(temporary, path) == 0;
  if (!ok) {
    unlink(temporary);
    fprintf(stderr, "Can not write %s\n", path);
  }
  free(temporary);
  return ok;
}

}  // namespace

int sgfWriteFile(sgf_node *root, const char *path)
{
  if (strcmp(path, "-") != 0)
    return writeFileSafely(root, path);
  sgfStampDateApp(root, 0);
  if (!emitToStream(stdout, root)) {
    fputs("Can not write -\n", stderr);
    return 0;
  }
  return 1;
}

void sgfStampDateApp(sgf_node *root, int overwrite)
{
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char date[32];
  snprintf(date, sizeof date, "%4.4i-%2.2i-%2.2i", local.tm_year + 1900, local.tm_mon + 1,
           local.tm_mday);
  char application[32];
  snprintf(application, sizeof application, "Quorvel:%s", version_text());
  if (overwrite || !sgfFindProp(root, sgfPropCode("DT")))
    sgfReplaceProp(root, "DT", date);
  if (overwrite || !sgfFindProp(root, sgfPropCode("AP")))
    sgfReplaceProp(root, "AP", application);
  sgfReplaceProp(root, "FF", "4");
}

void sgfStampGameInfo(sgf_node *root, int overwrite, int seed, float komi, int level, int chinese)
{
  char name[128];
  snprintf(name, sizeof name, "Quorvel %s Random Seed %d level %d", version_text(), seed,
           level);
  if (overwrite || !sgfFindProp(root, sgfPropCode("GN")))
    sgfReplaceProp(root, "GN", name);
  if (overwrite || !sgfFindProp(root, sgfPropCode("RU")))
    sgfReplaceProp(root, "RU", chinese ? "Chinese" : "Japanese");
  sgfReplaceFloatProp(root, "KM", komi);
  sgfStampDateApp(root, overwrite);
}
