/* Writes the JPEG seeds of the picture fuzzer: a baseline colour, a progressive and a grey JPEG
 * of a small gradient. cc make_jpeg_seeds.c -ljpeg -o make_jpeg_seeds && ./make_jpeg_seeds corpus/ */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

static void writeJpeg(const char* folder, const char* name, int components, int progressive) {
    enum { W = 24, H = 16 };
    /* Sized for three components; a grey picture fills only the first 384 of the 1152 bytes. */
    unsigned char pixels[W * H * 3];
    /* Values wrap at 256: pixel 100 gets 300, 400 and 500, stored as 44, 144 and 244. */
    for (int i = 0; i < W * H; ++i)
        for (int c = 0; c < components; ++c) pixels[i * components + c] = (unsigned char)(i * (c + 3));
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    /* The folder must exist already, as fopen does not create it. */
    FILE* out = fopen(path, "wb");
    if (!out)
        exit(1);
    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr err;
    /* Set before the create call, which may already report errors through it. */
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = W;
    cinfo.image_height = H;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    /* Needs the input colour space set, and resets the parameters, so quality and progression have
       to follow it. */
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 60, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < H) {
        /* The library advances next_scanline with each row written, which moves this pointer and
           ends the loop. */
        JSAMPROW row = pixels + cinfo.next_scanline * W * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    /* Flushes the remaining data to the file, so it must come before fclose. */
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(out);
}

int main(int argc, char** argv) {
    const char* folder = argc > 1 ? argv[1] : "corpus";
    writeJpeg(folder, "baseline.jpg", 3, 0);
    writeJpeg(folder, "progressive.jpg", 3, 1);
    writeJpeg(folder, "grey.jpg", 1, 0);
    return 0;
}
