/* wav2ogg QUALITY IN.wav OUT.ogg
   Encodes a PCM WAV (8 or 16 bit, mono or stereo) as Ogg Vorbis at a VBR
   quality from -0.1 to 1.0. Built and run on the host by web/build.sh, so
   the web's sounds download as Ogg while the committed assets stay WAV. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

/* Reads the whole input into memory, walks its RIFF chunks for the format and the samples, then
   feeds the samples to libvorbis in blocks and writes the Ogg pages as they fill. The
   little-endian readers decode both the chunk fields and the 16 bit samples. Nothing is written
   until the format has been accepted, and the three header packets go out before any audio. A
   failed write clears one flag, which stops the encoding and decides the exit code. */
static unsigned u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (unsigned)p[3] << 24; }
static unsigned u16(const unsigned char* p) { return p[0] | p[1] << 8; }

static int fail(const char* what, const char* file) {
  fprintf(stderr, "wav2ogg: %s: %s\n", file, what);
  return 1;
}

/* With flush set, a part-filled page goes out too; otherwise packets stay in the stream until
   libogg has a page's worth. Returns 0 on a short write. */
static int write_pages(ogg_stream_state* os, FILE* out, int flush) {
  ogg_page og;
  while (flush ? ogg_stream_flush(os, &og) : ogg_stream_pageout(os, &og)) {
    if (fwrite(og.header, 1, og.header_len, out) != (size_t)og.header_len ||
        fwrite(og.body, 1, og.body_len, out) != (size_t)og.body_len)
      return 0;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: wav2ogg QUALITY IN.wav OUT.ogg\n");
    return 2;
  }
  float quality = (float)atof(argv[1]);
  const char* inName = argv[2];
  FILE* in = fopen(inName, "rb");
  if (!in) return fail("cannot open", inName);
  fseek(in, 0, SEEK_END);
  long size = ftell(in);
  fseek(in, 0, SEEK_SET);
  /* An empty file still asks for one byte, since malloc(0) may return NULL; the size check below
     then rejects it. */
  unsigned char* b = malloc(size > 0 ? (size_t)size : 1);
  if (!b || fread(b, 1, (size_t)size, in) != (size_t)size) return fail("cannot read", inName);
  fclose(in);
  if (size < 12 || memcmp(b, "RIFF", 4) || memcmp(b + 8, "WAVE", 4)) return fail("not a WAV file", inName);

  unsigned channels = 0, rate = 0, bits = 0;
  const unsigned char* data = NULL;
  unsigned dataBytes = 0;
  for (long at = 12; at + 8 <= size;) {
    unsigned n = u32(b + at + 4);
    const unsigned char* body = b + at + 8;
    /* A chunk that claims more than the file holds is cut to what is left, so the reads stay
       inside the buffer. */
    if ((unsigned long)(size - at - 8) < n) n = (unsigned)(size - at - 8);
    if (!memcmp(b + at, "fmt ", 4) && n >= 16) {
      if (u16(body) != 1) return fail("not PCM", inName);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
    } else if (!memcmp(b + at, "data", 4)) {
      data = body;
      dataBytes = n;
    }
    /* Chunks are padded to an even length that the size field leaves out: n = 5 moves on by 8 + 5
       + 1 = 14. */
    at += 8 + (long)n + (n & 1);
  }
  if (!data || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || !rate)
    return fail("needs 8 or 16 bit PCM, mono or stereo", inName);
  const unsigned frameBytes = channels * bits / 8;
  /* The division drops an incomplete last frame: 10 bytes of 16 bit stereo, at 4 a frame, give 2
     frames. */
  const long frames = dataBytes / frameBytes;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, (long)channels, (long)rate, quality)) return fail("the encoder refused the format", inName);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x56616e64);  /* a fixed serial: the same WAV always gives the same file */

  FILE* out = fopen(argv[3], "wb");
  if (!out) return fail("cannot write", argv[3]);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  /* Flushed so that the first audio packet starts on a fresh page, as Ogg Vorbis requires. */
  int ok = write_pages(&os, out, 1);

  const long chunk = 4096;
  for (long done = 0; ok;) {
    /* 10000 frames go as 4096, 4096, 1808 and then 0; that last empty pass ends the stream. */
    long n = frames - done < chunk ? frames - done : chunk;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, (int)n);
      for (long i = 0; i < n; ++i) {
        const unsigned char* f = data + (size_t)(done + i) * frameBytes;
        /* Both widths scale to -1.0 up to just under 1.0. 16 bit samples are signed, so 0x8000
           gives -1.0; 8 bit ones are unsigned around 128, so 0 gives -1.0. */
        for (unsigned c = 0; c < channels; ++c)
          buf[c][i] = bits == 16 ? (short)u16(f + 2 * c) / 32768.0f : (f[c] - 128) / 128.0f;
      }
      done += n;
    }
    vorbis_analysis_wrote(&vd, (int)n);  /* 0 marks the end */
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, NULL);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        ok = ok && write_pages(&os, out, 0);
      }
    }
    if (n == 0) break;
  }
  ok = ok && write_pages(&os, out, 1);
  /* fclose comes first so that it runs even after a failure; buffered data may only fail to write
     here. */
  ok = (fclose(out) == 0) && ok;
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  /* Cleared last, because the encoder state refers to it. */
  vorbis_info_clear(&vi);
  free(b);
  return ok ? 0 : fail("write failed", argv[3]);
}
