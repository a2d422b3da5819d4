/* gzip.exe for the label files: the one use the program makes of it,
 *   gzip -d [-f] [-S SUFFIX] NAME
 * decompresses NAME+SUFFIX (or NAME when it already ends in SUFFIX) into NAME.
 * The output is written under a temporary name and renamed when the whole
 * stream has checked out (every member's CRC and length), so a bad or
 * truncated file leaves no partial NAME; the compressed file is removed only
 * on success. Exit code 0 on success, 1 on any error (message on stderr). */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#ifdef _WIN32
#include <windows.h>
#endif

static const char* program = "gzip";

static int fail(const char* name, const char* what) {
  fprintf(stderr, "%s: %s: %s\n", program, name, what);
  return 1;
}

static int usage(void) {
  fprintf(stderr, "usage: %s -d [-f] [-S SUFFIX] NAME\n", program);
  return 1;
}

static int file_exists(const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  fclose(f);
  return 1;
}

static int replace_file(const char* from, const char* to) {
#ifdef _WIN32
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : -1;
#else
  return rename(from, to);
#endif
}

enum { CHUNK = 1 << 16 };

/* Inflates every gzip member of `in` into `out`. Trailing NUL padding is
 * accepted after the last member, anything else is an error. Returns NULL on
 * success, else the reason. */
static const char* inflate_members(FILE* in, FILE* out) {
  static unsigned char inbuf[CHUNK], outbuf[CHUNK];
  z_stream zs;
  memset(&zs, 0, sizeof zs);
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return "out of memory";
  const char* error = NULL;
  int in_member = 0, members = 0;
  for (;;) {
    if (zs.avail_in == 0) {
      size_t got = fread(inbuf, 1, CHUNK, in);
      if (ferror(in)) {
        error = strerror(errno);
        break;
      }
      if (got == 0) {
        if (in_member)
          error = "unexpected end of file";
        else if (members == 0)
          error = "not in gzip format";
        break;
      }
      zs.next_in = inbuf;
      zs.avail_in = (uInt)got;
    }
    if (!in_member) {
      /* Between members: padding, the next member, or garbage. */
      if (members > 0 && zs.next_in[0] == 0) {
        while (zs.avail_in > 0 && zs.next_in[0] == 0) {
          zs.next_in++;
          zs.avail_in--;
        }
        if (zs.avail_in == 0) continue;
        error = "trailing garbage after the compressed data";
        break;
      }
      if (zs.next_in[0] != 0x1f) {
        error = members ? "trailing garbage after the compressed data" : "not in gzip format";
        break;
      }
      in_member = 1;
    }
    zs.next_out = outbuf;
    zs.avail_out = CHUNK;
    int rc = inflate(&zs, Z_NO_FLUSH);
    size_t have = CHUNK - zs.avail_out;
    if (have && fwrite(outbuf, 1, have, out) != have) {
      error = strerror(errno);
      break;
    }
    if (rc == Z_STREAM_END) {
      members++;
      in_member = 0;
      if (inflateReset(&zs) != Z_OK) {
        error = "out of memory";
        break;
      }
    } else if (rc == Z_DATA_ERROR) {
      if (members == 0 && zs.msg && strcmp(zs.msg, "incorrect header check") == 0)
        error = "not in gzip format";
      else
        error = zs.msg ? zs.msg : "invalid compressed data";
      break;
    } else if (rc == Z_MEM_ERROR) {
      error = "out of memory";
      break;
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      error = "invalid compressed data";
      break;
    }
  }
  inflateEnd(&zs);
  return error;
}

int main(int argc, char** argv) {
  int decompress = 0, force = 0;
  const char* suffix = ".gz";
  const char* name = NULL;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (strcmp(a, "-d") == 0)
      decompress = 1;
    else if (strcmp(a, "-f") == 0)
      force = 1;
    else if (strcmp(a, "-S") == 0 && i + 1 < argc)
      suffix = argv[++i];
    else if (a[0] == '-' && a[1] != '\0')
      return usage();
    else if (!name)
      name = a;
    else
      return usage();
  }
  if (!name || !*suffix) return usage();
  if (!decompress) return fail(name, "only decompression (-d) is supported");

  /* NAME is the compressed file when it carries the suffix, else NAME+SUFFIX is. */
  size_t nlen = strlen(name), slen = strlen(suffix);
  char* in_path = malloc(nlen + slen + 1);
  char* out_path = malloc(nlen + 1);
  char* tmp_path = malloc(nlen + 8);
  if (!in_path || !out_path || !tmp_path) return fail(name, "out of memory");
  if (nlen > slen && strcmp(name + nlen - slen, suffix) == 0) {
    strcpy(in_path, name);
    memcpy(out_path, name, nlen - slen);
    out_path[nlen - slen] = '\0';
  } else {
    strcpy(in_path, name);
    strcat(in_path, suffix);
    strcpy(out_path, name);
  }
  strcpy(tmp_path, out_path);
  strcat(tmp_path, ".~gzip");

  FILE* in = fopen(in_path, "rb");
  if (!in) return fail(in_path, strerror(errno));
  if (!force && file_exists(out_path)) {
    fclose(in);
    return fail(out_path, "already exists (use -f to replace it)");
  }
  FILE* out = fopen(tmp_path, "wb");
  if (!out) {
    fclose(in);
    return fail(tmp_path, strerror(errno));
  }
  const char* error = inflate_members(in, out);
  fclose(in);
  if (fclose(out) != 0 && !error) error = strerror(errno);
  if (error) {
    remove(tmp_path);
    return fail(in_path, error);
  }
  if (replace_file(tmp_path, out_path) != 0) {
    remove(tmp_path);
    return fail(out_path, "cannot be replaced");
  }
  if (remove(in_path) != 0) return fail(in_path, "decompressed, but the compressed file could not be removed");
  free(in_path);
  free(out_path);
  free(tmp_path);
  return 0;
}
