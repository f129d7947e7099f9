/*
 * Opens the file, takes the first video stream, copies what its header states and then walks
 * through the packets, decoding them when asked. FFmpeg failures come back in the error text
 * rather than as exceptions. The ok flag turns true only at the very end, so a failed result may
 * still hold the fields filled before the failure. One local object owns the FFmpeg handles and
 * frees them on every return after the open.
 */
#pragma once
// Reads an MP4 file back with the FFmpeg libraries, independently of the muxer: the video
// stream's codec, size and pixel format, the container's frame count and duration, every
// packet's time and duration, and, when asked, every frame decoded with its mean colour.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace testing_support {

struct DecodedFrameInfo {
    double time = 0;             // seconds
    double r = 0, g = 0, b = 0;  // mean colour, 0..255
};

struct VideoReadBack {
    bool ok = false;
    std::string error;
    std::string codec;
    std::string pixelFormat;
    int width = 0;
    int height = 0;
    int videoStreams = 0;
    int64_t containerFrames = 0;  // the stream's frame count as the file states it
    // -1 when the stream states no duration.
    double duration = 0;          // the stream's duration, seconds
    // In the order the packets are stored, which is decoding order. With B-frames the times need
    // not rise.
    std::vector<double> packetTimes;
    std::vector<double> packetDurations;
    std::vector<DecodedFrameInfo> frames;  // filled when decoding
};

inline VideoReadBack ReadVideo(const std::filesystem::path& path, bool decode) {
    VideoReadBack out;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) {
        out.error = "cannot open " + path.string();
        return out;
    }
    // The FFmpeg free functions accept null members, so an early return may leave some unset. It
    // is created after the open succeeds, as avformat_open_input frees the context itself when it
    // fails.
    struct Closer {
        AVFormatContext** f;
        AVCodecContext* dec = nullptr;
        SwsContext* sws = nullptr;
        AVFrame* frame = nullptr;
        AVPacket* packet = nullptr;
        ~Closer() {
            av_packet_free(&packet);
            av_frame_free(&frame);
            sws_freeContext(sws);
            avcodec_free_context(&dec);
            avformat_close_input(f);
        }
    } closer{&fmt};
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        out.error = "no stream info";
        return out;
    }
    int index = -1;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++out.videoStreams;
            // The first video stream is the one read. Later ones are only counted, so a test can
            // notice them.
            if (index < 0) {
                index = static_cast<int>(i);
            }
        }
    }
    if (index < 0) {
        out.error = "no video stream";
        return out;
    }
    AVStream* st = fmt->streams[index];
    const AVCodecParameters* par = st->codecpar;
    out.codec = avcodec_get_name(par->codec_id);
    const char* pix = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format));
    out.pixelFormat = pix != nullptr ? pix : "";
    out.width = par->width;
    out.height = par->height;
    out.containerFrames = st->nb_frames;
    // Stream times count in units of time_base: 45000 at 1/90000 is 0.5 seconds.
    out.duration = st->duration == AV_NOPTS_VALUE ? -1 : st->duration * av_q2d(st->time_base);

    if (decode) {
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        closer.dec = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
        if (closer.dec == nullptr || avcodec_parameters_to_context(closer.dec, par) < 0 ||
            avcodec_open2(closer.dec, codec, nullptr) < 0) {
            out.error = "no decoder";
            return out;
        }
    }
    closer.frame = av_frame_alloc();
    closer.packet = av_packet_alloc();
    // Packed RGB without row padding, reused for every frame. A 4x2 picture takes 24 bytes.
    std::vector<uint8_t> rgb(static_cast<size_t>(out.width) * out.height * 3);
    // Takes every frame the decoder has ready. EAGAIN means it wants another packet and EOF that
    // it is fully flushed, so both are normal ends.
    auto drain = [&]() -> bool {
        while (true) {
            const int got = avcodec_receive_frame(closer.dec, closer.frame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return true;
            }
            if (got < 0) {
                out.error = "decode error";
                return false;
            }
            AVFrame* f = closer.frame;
            // The scaler is reused while size and format stay the same. Frames are scaled to the
            // stream's stated size, so they fit the buffer even if a frame differs.
            closer.sws = sws_getCachedContext(
                closer.sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), out.width,
                out.height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
            uint8_t* dst[1] = {rgb.data()};
            const int dstStride[1] = {out.width * 3};
            sws_scale(closer.sws, f->data, f->linesize, 0, f->height, dst, dstStride);
            DecodedFrameInfo info;
            // The best-effort time also covers frames that carry no timestamp of their own.
            info.time = f->best_effort_timestamp * av_q2d(st->time_base);
            const double n = static_cast<double>(out.width) * out.height;
            for (size_t i = 0; i < rgb.size(); i += 3) {
                info.r += rgb[i];
                info.g += rgb[i + 1];
                info.b += rgb[i + 2];
            }
            info.r /= n;
            info.g /= n;
            info.b /= n;
            out.frames.push_back(info);
        }
    };
    while (av_read_frame(fmt, closer.packet) >= 0) {
        if (closer.packet->stream_index == index) {
            out.packetTimes.push_back(closer.packet->pts * av_q2d(st->time_base));
            out.packetDurations.push_back(closer.packet->duration * av_q2d(st->time_base));
            // Draining after each packet keeps room in the decoder, so the next send is not turned
            // away with EAGAIN.
            if (decode && (avcodec_send_packet(closer.dec, closer.packet) < 0 || !drain())) {
                av_packet_unref(closer.packet);
                out.error = "decode error";
                return out;
            }
        }
        av_packet_unref(closer.packet);
    }
    // A null packet starts the flush. Without it, frames the decoder holds back for reordering
    // would be missing from the end of the list.
    if (decode && (avcodec_send_packet(closer.dec, nullptr) < 0 || !drain())) {
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace testing_support
