/*
 * Encodes float sample buffers to sound files, Ogg Vorbis through libvorbis and MP3 through LAME.
 * The Ogg writer opens its file first and streams pages out as the encoder fills them, while the
 * MP3 writer encodes the whole clip in memory and opens its file last. Both write through the same
 * small file wrapper and return false when setup or a write fails.
 */
#include "Encode.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace soundgen {

namespace {

// Clamps before scaling so that a sample beyond full scale flattens instead of wrapping to the
// opposite sign. 1.0 gives 32767, -1.0 gives -32767, and 0.5 rounds up to 16384.
int16_t ToPcm(float v) {
    double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(s));
}

// Owns the handle, so each early return in the writers closes it.
struct File {
    FILE* f;
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {
        if (!f) std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    }
    ~File() {
        if (f) std::fclose(f);
    }
    // A short write counts as failure, and so does a file that never opened, which is why WriteMp3
    // needs no open check.
    bool Write(const void* data, size_t n) { return f && std::fwrite(data, 1, n, f) == n; }
};

}  // namespace

bool WriteOgg(const std::string& path, const Buffer& samples, int channels, float quality) {
    File f(path);
    if (!f.f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        std::fprintf(stderr, "soundgen: vorbis encoder setup failed\n");
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Table music");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4B4C4E44);  // fixed serial number: same bytes on every run
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    // Vorbis requires these three headers in this order: identification, comments, setup.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    bool ok = true;
    // Flushing forces the headers out even on a part-filled page, so audio data starts on a fresh
    // page as the format demands.
    while (ogg_stream_flush(&os, &og) != 0)
        ok = ok && f.Write(og.header, og.header_len) && f.Write(og.body, og.body_len);

    size_t frames = samples.size() / channels, pos = 0;
    const size_t chunk = 1024;
    bool eos = false;
    while (!eos) {
        // Once the samples run out n is 0, which tells the encoder the stream has ended. 2500
        // frames go in as 1024, 1024, 452 and then 0.
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                // Splits interleaved input into one array per channel: in stereo, the right sample
                // of frame 5 is samples[11].
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(pos + i) * channels + c];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    ok = ok && f.Write(og.header, og.header_len) && f.Write(og.body, og.body_len);
                    // The loop ends on the page flagged as last, not when input runs out, because
                    // the encoder still holds blocks at that point.
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup, since the encoder state refers to vi until it is
    // cleared.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

bool WriteMp3(const std::string& path, const Buffer& mono, int kbps) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 0);
    if (lame_init_params(gf) < 0) {
        std::fprintf(stderr, "soundgen: LAME setup failed\n");
        lame_close(gf);
        return false;
    }
    std::vector<short> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) pcm[i] = ToPcm(mono[i]);
    // LAME's worst case is 1.25 bytes a sample plus 7200; the second 7200 leaves room for the
    // flush. 2205 samples get 17156 bytes.
    std::vector<unsigned char> out(static_cast<size_t>(1.25 * pcm.size() + 7200) + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    // The flush appends after the n bytes already written, and is skipped on an error so that a
    // negative n never becomes an offset.
    int m = n >= 0 ? lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n) : -1;
    lame_close(gf);
    if (n < 0 || m < 0) {
        std::fprintf(stderr, "soundgen: MP3 encoding failed\n");
        return false;
    }
    File f(path);
    return f.Write(out.data(), static_cast<size_t>(n + m));
}

}  // namespace soundgen
