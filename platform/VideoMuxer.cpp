/*
 * Encodes a folder of numbered JPEG pictures, then an optional folder of ending pictures, into one
 * H.264 video in an MP4 file through FFmpeg. Mux checks the request, lists both folders, decodes
 * one picture at a time and hands it to Writer, which converts, encodes and writes it. A Writer
 * needs Open first, then Add per picture, then Finish, and the first picture that decodes fixes
 * the video's size. The output grows under a ".part" name and gets its real name only after Finish
 * succeeds. The encoder is picked once and shared by the whole process.
 */
#include "platform/VideoMuxer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/codec/Jpeg.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "runtime/Format.h"

namespace SDK {
namespace fs = std::filesystem;

// ---- settings --------------------------------------------------------------------------------

std::optional<VideoMuxSettings> VideoMuxSettings::Parse(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<VideoMuxSettings> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // The false turns exceptions off: bad syntax comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("the settings are not a JSON object");
    }
    VideoMuxSettings s;
    // Each key is optional and a missing one keeps the struct's default, but a key of the wrong
    // type rejects the whole text. Ranges are not checked here; Mux does that.
    if (auto it = doc.find("EndingImageFolder"); it != doc.end()) {
        if (!it->is_string()) {
            return fail("EndingImageFolder is not a text");
        }
        s.endingImageFolder = it->get<std::string>();
    }
    if (auto it = doc.find("LastFrameStayTime"); it != doc.end()) {
        if (!it->is_number()) {
            return fail("LastFrameStayTime is not a number");
        }
        s.lastFrameStayTime = it->get<float>();
    }
    if (auto it = doc.find("EndingFPS"); it != doc.end()) {
        // Stricter than is_number: 16 passes, 16.0 does not.
        if (!it->is_number_integer()) {
            return fail("EndingFPS is not an integer");
        }
        s.endingFps = it->get<int>();
    }
    if (auto it = doc.find("EndingImageNamePrefix"); it != doc.end()) {
        if (!it->is_string()) {
            return fail("EndingImageNamePrefix is not a text");
        }
        s.endingImageNamePrefix = it->get<std::string>();
    }
    return s;
}

// ---- frames ----------------------------------------------------------------------------------

std::vector<fs::path> VideoMuxer::ListFrames(const fs::path& folder, std::string_view prefix) {
    // The number comes first in the pair so that the plain sort below orders by it.
    std::vector<std::pair<unsigned long long, fs::path>> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that is missing or cannot be read looks the same to the caller as one without
    // frames.
    if (ec) {
        return {};
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::string name = it->path().filename().string();
        constexpr std::string_view kExt = ".jpg";
        // With <= at least one character must remain between prefix and extension, so ".jpg" alone
        // never matches an empty prefix. The comparison is case-sensitive.
        if (name.size() <= prefix.size() + kExt.size() || !name.starts_with(prefix) ||
            !name.ends_with(kExt)) {
            continue;
        }
        // The 4 is the length of ".jpg": for the prefix "end_", "end_012.jpg" has 11 characters,
        // and 11 - 4 - 4 leaves the 3 of "012".
        const std::string_view digits =
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
        // At most nine digits keeps the number at or below 999999999, so from_chars below cannot
        // overflow and its result needs no check.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        unsigned long long number = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) {
            found.emplace_back(number, it->path());
        }
    }
    // Numeric order; "7.jpg" and "007.jpg" both number 7: the name breaks the tie.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> paths;
    paths.reserve(found.size());
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

// Freeing the context does not close its file, so that is done first. After a successful Finish pb
// is already null and the close is skipped.
struct FormatCloser {
    void operator()(AVFormatContext* f) const {
        if (f != nullptr) {
            if (f->pb != nullptr && (f->oformat->flags & AVFMT_NOFILE) == 0) {
                avio_closep(&f->pb);
            }
            avformat_free_context(f);
        }
    }
};
// FFmpeg's free functions take the pointer's address and null it; here that is the deleter's own
// copy, which is why the parameter's address can be passed.
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// The encoders tried, best first: the software encoder, then whatever else offers H.264 (a
// hardware one may need a device this machine lacks; it is tried and skipped).
std::vector<const AVCodec*> H264Encoders() {
    std::vector<const AVCodec*> list;
    if (const AVCodec* x = avcodec_find_encoder_by_name("libx264")) {
        list.push_back(x);
    }
    void* it = nullptr;
    while (const AVCodec* c = av_codec_iterate(&it)) {
        // libx264 turns up in this walk too, hence the search for duplicates. libx264rgb is left
        // out because it takes RGB pictures while OpenEncoder asks for YUV 4:2:0.
        if (av_codec_is_encoder(c) && c->id == AV_CODEC_ID_H264 &&
            std::find(list.begin(), list.end(), c) == list.end() &&
            std::string_view(c->name) != "libx264rgb") {
            list.push_back(c);
        }
    }
    return list;
}

// Returns null when the encoder cannot be allocated or opened; the smart pointer frees a
// half-prepared context. UsableEncoder calls it as a probe, Writer::Open for the real video.
std::unique_ptr<AVCodecContext, CodecCloser> OpenEncoder(const AVCodec* codec, int width,
                                                         int height, int ticksPerSecond, int fps,
                                                         bool globalHeader) {
    std::unique_ptr<AVCodecContext, CodecCloser> enc(avcodec_alloc_context3(codec));
    if (!enc) {
        return nullptr;
    }
    enc->width = width;
    enc->height = height;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    // Timestamps count ticks of this base. The frame rate below is only nominal, since the held
    // frame and the ending frames may last longer or shorter.
    enc->time_base = AVRational{1, ticksPerSecond};
    enc->framerate = AVRational{fps, 1};
    // A key frame at least every two seconds' worth of replay frames, for example every 60 frames
    // at 30 fps, so seeking stays quick.
    enc->gop_size = fps * 2;
    // No reordered frames: decode order is display order, so the first frame starts at 0 and
    // every packet keeps the duration of its own frame.
    enc->max_b_frames = 0;
    // MP4 keeps the codec's parameter sets in the file header rather than in the stream. The flag
    // has to be set before avcodec_open2.
    if (globalHeader) {
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // These are libx264's private options; other encoders run with their own defaults.
    if (std::string_view(codec->name) == "libx264") {
        av_opt_set(enc->priv_data, "preset", "veryfast", 0);
        av_opt_set(enc->priv_data, "crf", "23", 0);
    }
    if (avcodec_open2(enc.get(), codec, nullptr) < 0) {
        return nullptr;
    }
    return enc;
}

// codec is written inside the once call and read only after it, so no further lock is needed. Null
// afterwards means that no encoder opened.
struct EncoderChoice {
    std::once_flag once;
    const AVCodec* codec = nullptr;
};

EncoderChoice& Choice() {
    static EncoderChoice choice;
    return choice;
}

// The first encoder that really opens (checked once per run on a small picture).
const AVCodec* UsableEncoder() {
    EncoderChoice& c = Choice();
    // Threads arriving during the search wait for it. A search that finds nothing is not repeated.
    std::call_once(c.once, [&c] {
        // The libraries' own chatter (encoder statistics per video) stays out of the log;
        // their errors come back as codes and reach it through our error lines.
        av_log_set_level(AV_LOG_QUIET);
        for (const AVCodec* codec : H264Encoders()) {
            // The opened context is a temporary and is freed at once; only the codec pointer is
            // kept.
            if (OpenEncoder(codec, 64, 64, 240, 16, false)) {
                c.codec = codec;
                break;
            }
        }
    });
    return c.codec;
}

// One mux in progress.
class Writer {
public:
    Writer(const fs::path& part, int ticksPerSecond, int fps)
        : m_part(part), m_ticks(ticksPerSecond), m_fps(fps) {}

    // Opens the file and the encoder for pictures of this size.
    bool Open(int width, int height, std::string& error) {
        // Both sizes must be even, because 4:2:0 stores one colour sample per 2 x 2 pixels. Mux
        // rounds them down before the call.
        m_width = width;
        m_height = height;
        AVFormatContext* raw = nullptr;
        // The container is named outright because the ".part" ending would not tell FFmpeg which
        // one to use.
        const int made = avformat_alloc_output_context2(&raw, nullptr, "mp4", m_part.c_str());
        m_format.reset(raw);
        if (made < 0 || !m_format) {
            error = "cannot make an MP4 writer: " + AvError(made);
            return false;
        }
        const AVCodec* codec = UsableEncoder();
        if (codec == nullptr) {
            error = "no H.264 encoder";
            return false;
        }
        m_encoder = OpenEncoder(codec, width, height, m_ticks, m_fps,
                                (m_format->oformat->flags & AVFMT_GLOBALHEADER) != 0);
        if (!m_encoder) {
            error = Game::Format("the H.264 encoder {0} does not open at {1} x {2}", codec->name,
                                 width, height);
            return false;
        }
        // The stream belongs to the format context, so m_stream is a plain pointer and is never
        // freed by itself.
        m_stream = avformat_new_stream(m_format.get(), nullptr);
        if (m_stream == nullptr) {
            error = "cannot add the video stream";
            return false;
        }
        // This is only a wish: writing the header may change the stream's time base, which is why
        // Send rescales every packet.
        m_stream->time_base = m_encoder->time_base;
        // Must follow the opening of the encoder, which fills in the parameter sets, and come
        // before the header that stores them.
        if (avcodec_parameters_from_context(m_stream->codecpar, m_encoder.get()) < 0) {
            error = "cannot copy the encoder's parameters";
            return false;
        }
        if (const int opened = avio_open(&m_format->pb, m_part.c_str(), AVIO_FLAG_WRITE);
            opened < 0) {
            error = "cannot open " + m_part.string() + ": " + AvError(opened);
            return false;
        }
        // The index goes to the front when the file is finished, so a player or a share
        // target can start it before it has the whole file.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "movflags", "+faststart", 0);
        const int header = avformat_write_header(m_format.get(), &options);
        av_dict_free(&options);
        if (header < 0) {
            error = "cannot write the MP4 header: " + AvError(header);
            return false;
        }
        // One frame and one packet are reused for the whole video.
        m_frame.reset(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
        if (!m_frame || !m_packet) {
            error = "out of memory";
            return false;
        }
        m_frame->format = AV_PIX_FMT_YUV420P;
        m_frame->width = width;
        m_frame->height = height;
        if (av_frame_get_buffer(m_frame.get(), 0) < 0) {
            error = "out of memory";
            return false;
        }
        return true;
    }

    // Encodes one picture (rows bottom-first) shown for `ticks` of the time base.
    bool Add(const engine::Image& image, int64_t ticks, std::string& error) {
        // sws_getCachedContext reuses the old context or frees it and makes a new one, so
        // ownership is released to it and the result taken back. A picture of another size than
        // the first is stretched to the video's size.
        m_sws.reset(sws_getCachedContext(m_sws.release(), image.width, image.height,
                                         AV_PIX_FMT_RGBA, m_width, m_height, AV_PIX_FMT_YUV420P,
                                         SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_sws) {
            error = "cannot convert the picture's colours";
            return false;
        }
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        if (av_frame_make_writable(m_frame.get()) < 0) {
            error = "out of memory";
            return false;
        }
        // The decoder gives the bottom row first: start at the top row and step backwards.
        const int stride = image.width * 4;
        // For a picture 4 wide and 3 high the stride is 16: reading starts at byte 32 and moves to
        // 16, then 0.
        const uint8_t* top = image.rgba.data() + static_cast<size_t>(image.height - 1) * stride;
        const uint8_t* const source[1] = {top};
        const int strides[1] = {-stride};
        sws_scale(m_sws.get(), source, strides, 0, image.height, m_frame->data, m_frame->linesize);
        // Each frame starts where the one before it ended. The length is remembered by start time
        // because the packet may come out of the encoder several calls later.
        m_frame->pts = m_nextPts;
        m_durations[m_nextPts] = ticks;
        m_nextPts += ticks;
        return Send(m_frame.get(), error);
    }

    // The null frame makes the encoder give up all it still holds, so no Add may follow. The
    // trailer needs the file open; closing it here rather than in the deleter lets a late write
    // error be reported.
    bool Finish(std::string& error) {
        if (!Send(nullptr, error)) {
            return false;
        }
        if (const int trailer = av_write_trailer(m_format.get()); trailer < 0) {
            error = "cannot finish the MP4 file: " + AvError(trailer);
            return false;
        }
        if (const int closed = avio_closep(&m_format->pb); closed < 0) {
            error = "cannot close " + m_part.string() + ": " + AvError(closed);
            return false;
        }
        return true;
    }

private:
    bool Send(AVFrame* frame, std::string& error) {
        if (const int sent = avcodec_send_frame(m_encoder.get(), frame); sent < 0) {
            error = "the encoder refused a frame: " + AvError(sent);
            return false;
        }
        while (true) {
            const int got = avcodec_receive_packet(m_encoder.get(), m_packet.get());
            // EAGAIN means the encoder wants another frame first, EOF that it is fully drained.
            // Both are normal ends, as one frame may yield no packet or several.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return true;
            }
            if (got < 0) {
                error = "the encoder failed: " + AvError(got);
                return false;
            }
            // Looked up before the rescaling, because the map's keys and lengths are in encoder
            // ticks.
            if (auto d = m_durations.find(m_packet->pts); d != m_durations.end()) {
                m_packet->duration = d->second;
                m_durations.erase(d);
            }
            av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            // The call takes over the packet's data and leaves the packet blank, so it can be used
            // again without an unref.
            if (const int written = av_interleaved_write_frame(m_format.get(), m_packet.get());
                written < 0) {
                error = "cannot write to " + m_part.string() + ": " + AvError(written);
                return false;
            }
        }
    }

    fs::path m_part;
    int m_ticks;
    int m_fps;
    int m_width = 0;
    int m_height = 0;
    // The sum of the ticks of all frames added so far.
    int64_t m_nextPts = 0;
    std::map<int64_t, int64_t> m_durations;  // pts -> duration of the frames in the encoder
    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_encoder;
    AVStream* m_stream = nullptr;
    std::unique_ptr<AVFrame, FrameCloser> m_frame;
    std::unique_ptr<AVPacket, PacketCloser> m_packet;
    std::unique_ptr<SwsContext, SwsCloser> m_sws;
};

std::optional<engine::Image> DecodeFrame(const fs::path& path) {
    std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        engine::Log::Error("VideoMuxer: cannot read the frame " + path.string());
        return std::nullopt;
    }
    std::optional<engine::Image> image = engine::JpegCodec::Decode(*bytes);
    // A side of 1 pixel would become 0 when Mux rounds the size down to even.
    if (!image || image->width < 2 || image->height < 2) {
        engine::Log::Error("VideoMuxer: the frame " + path.string() +
                           " is not a usable JPEG image; it is left out");
        return std::nullopt;
    }
    return image;
}

// Also called when the file may not exist; the error is dropped so that cleaning up cannot replace
// the real cause of a failure.
void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// The first call, here or in EncoderName or Mux, pays for trying out the encoders.
bool VideoMuxer::IsAvailable() {
    return UsableEncoder() != nullptr;
}

std::string VideoMuxer::EncoderName() {
    const AVCodec* codec = UsableEncoder();
    return codec != nullptr ? codec->name : "";
}

// Runs wholly on the calling thread, progress calls included. The cancel flag is read before each
// picture, so a stop waits for the current one to end.
VideoMuxResult VideoMuxer::Mux(const VideoMuxRequest& request,
                               const std::function<void(float)>& progress,
                               const std::atomic<bool>* cancel) {
    VideoMuxResult result;
    const VideoMuxSettings& s = request.settings;
    // Rates of at least 1 keep the divisions below valid. The isfinite test is needed because NaN
    // would slip through both comparisons after it.
    if (request.fps < 1 || request.fps > kMaxFps || s.endingFps < 1 || s.endingFps > kMaxFps ||
        !std::isfinite(s.lastFrameStayTime) || s.lastFrameStayTime < 0 ||
        s.lastFrameStayTime > kMaxHoldSeconds) {
        result.error = Game::Format("bad timing: {0} fps, ending {1} fps, hold {2} s", request.fps,
                                    s.endingFps, s.lastFrameStayTime);
        return result;
    }
    if (request.outputPath.empty() || !request.outputPath.has_filename()) {
        result.error = "no output file";
        return result;
    }
    // With an empty prefix only names made of digits count: "0012.jpg" is taken, "end_01.jpg" is
    // not.
    std::vector<fs::path> replay = ListFrames(request.framesFolder, "");
    if (replay.empty()) {
        result.error = "no frames in " + request.framesFolder.string();
        return result;
    }
    if (replay.size() > static_cast<size_t>(kMaxReplayFrames)) {
        engine::Log::Warning(Game::Format("VideoMuxer: {0} frames in {1}; the first {2} are used",
                                          replay.size(), request.framesFolder.string(),
                                          kMaxReplayFrames));
        replay.resize(kMaxReplayFrames);
    }
    const std::vector<fs::path> ending =
        s.endingImageFolder.empty() ? std::vector<fs::path>{}
                                    : ListFrames(s.endingImageFolder, s.endingImageNamePrefix);
    if (ending.empty()) {
        engine::Log::Warning("VideoMuxer: no ending frames in \"" + s.endingImageFolder +
                             "\"; the video ends with the replay");
    }

    // One time base on which every duration is a whole number of ticks.
    const int ticksPerSecond = std::lcm(std::lcm(request.fps, s.endingFps), 10);
    const int64_t replayTicks = ticksPerSecond / request.fps;
    const int64_t endingTicks = ticksPerSecond / s.endingFps;
    // A hold of 2.5 s at 240 ticks is 600. A hold of 0 still gets one tick, so the next frame's
    // timestamp is later than this one's.
    const int64_t holdTicks = std::max<int64_t>(
        1, std::llround(static_cast<double>(s.lastFrameStayTime) * ticksPerSecond));

    // += extends the name, "a.mp4" to "a.mp4.part", in the same folder, so the final rename does
    // not have to cross file systems.
    fs::path part = request.outputPath;
    part += ".part";
    RemoveQuietly(part);
    std::error_code ec;
    // An error is not looked at here: if the folder is missing, opening the part file in
    // Writer::Open fails and reports it.
    fs::create_directories(request.outputPath.parent_path(), ec);

    auto fail = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        return result;
    };
    // The inner function ends the Writer's life on every return path, so the part file is closed
    // before it is removed or renamed below.
    VideoMuxResult outcome = [&]() -> VideoMuxResult {
        Writer writer(part, ticksPerSecond, request.fps);
        bool open = false;
        const size_t total = replay.size() + ending.size();
        size_t done = 0;
        auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
        auto tell = [&] {
            // Counts pictures dealt with, not written: a skipped one moves the progress too. With
            // 3 replay and 1 ending pictures each step is 0.25.
            ++done;
            if (progress) {
                progress(static_cast<float>(done) / static_cast<float>(total));
            }
        };
        // A replay frame goes out once the next one is known to decode, so the last one that
        // does gets the hold time.
        std::optional<engine::Image> pending;
        for (const fs::path& path : replay) {
            if (cancelled()) {
                return fail("cancelled");
            }
            std::optional<engine::Image> image = DecodeFrame(path);
            if (!image) {
                tell();
                continue;
            }
            if (!open) {
                // Opening waits for the first picture that decodes, as its size becomes the
                // video's. Clearing the lowest bit turns 721 x 1281 into 720 x 1280.
                if (!writer.Open(image->width & ~1, image->height & ~1, result.error)) {
                    return result;
                }
                open = true;
            }
            // With frames A, B and an unreadable C, A is written when B decodes, and B is still
            // pending after the loop and gets the hold.
            if (pending) {
                if (!writer.Add(*pending, replayTicks, result.error)) {
                    return result;
                }
                ++result.framesWritten;
            }
            pending = std::move(image);
            tell();
        }
        if (!pending) {
            return fail("no frame in " + request.framesFolder.string() + " could be read");
        }
        // The hold replaces the last replay frame's normal length; it is not added to it.
        if (!writer.Add(*pending, holdTicks, result.error)) {
            return result;
        }
        ++result.framesWritten;
        for (const fs::path& path : ending) {
            if (cancelled()) {
                return fail("cancelled");
            }
            if (std::optional<engine::Image> image = DecodeFrame(path)) {
                if (!writer.Add(*image, endingTicks, result.error)) {
                    return result;
                }
                ++result.framesWritten;
            }
            tell();
        }
        if (!writer.Finish(result.error)) {
            return result;
        }
        // Reached only when the trailer is written and the file closed.
        result.ok = true;
        return result;
    }();
    if (!outcome.ok) {
        RemoveQuietly(part);
        // The file is gone, so the frames counted so far no longer mean anything to the caller.
        outcome.framesWritten = 0;
        return outcome;
    }
    // Replaces a file already at the output path. Until this point an earlier video there is left
    // as it was, even when the mux fails or is cancelled.
    fs::rename(part, request.outputPath, ec);
    if (ec) {
        RemoveQuietly(part);
        return VideoMuxResult{false, "cannot rename " + part.string() + ": " + ec.message(), 0};
    }
    return outcome;
}

}  // namespace SDK
