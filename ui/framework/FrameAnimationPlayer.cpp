/*
 * Steps an image through a list of sprites on a timer. Play and PlayInverse go through Begin,
 * which shows the first frame at once; Update then calls Step whenever the interval is up. Step
 * either shows the neighbouring frame or, past an end of the list, lets the loop type decide, with
 * EndPass counting passes against the requested number and Finish closing the play. Callbacks run
 * synchronously inside these calls, so the order of state changes around them matters.
 */
#include "ui/framework/FrameAnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/UiTemplates.h"

namespace Game::UI {

void FrameAnimationPlayer::Awake() {
    _img = engine::WeakRef<engine::UIImage>(GetComponent<engine::UIImage>());
    // With Fps at 0 or below the intervals keep the values they had, so there is no division by
    // zero.
    if (Fps > 0) {
        _interval = _newInterval = 1.0f / static_cast<float>(Fps);
    }
}

void FrameAnimationPlayer::Play(int count) {
    if (imgFrames.empty()) {
        engine::Log::Error("imgFrames is null or 0");
        return;
    }
    if (_isPlaying) {
        return;
    }
    Begin(false, count);
}

void FrameAnimationPlayer::PlayInverse(int count) {
    if (imgFrames.empty() || _isPlaying) {
        return;
    }
    Begin(true, count);
}

void FrameAnimationPlayer::Begin(bool inverse, int count) {
    if (loopType != LoopType::Once) {
        _playCount = count;
    }
    _isInverseStart = inverse;
    // Set before ShowFrame, so a Play called from playFrameHandler is ignored instead of starting
    // again inside this one.
    _isPlaying = true;
    _isInverse = inverse;
    _frame = inverse ? static_cast<int>(imgFrames.size()) - 1 : 0;
    ShowFrame(_frame);
    _finishCount = 0;
}

void FrameAnimationPlayer::Stop(bool invokeFinishHandler) {
    if (!_isPlaying) {
        return;
    }
    if (invokeFinishHandler && finishPlayHandler) {
        // The play still counts as running here, so a Play from this callback does nothing; in
        // Finish the flag is cleared first.
        finishPlayHandler();
    }
    _isPlaying = false;
}

void FrameAnimationPlayer::SetInterval(float interval) {
    if (interval < 0) {
        return;
    }
    // Zero is accepted and makes each Update step one frame. While playing, only the pending value
    // changes, so the current pass keeps an even pace.
    _newInterval = interval;
    if (!_isPlaying) {
        _interval = interval;
    }
}

void FrameAnimationPlayer::SetFps(int fps) {
    // A value of 0 or less is stored, but the interval stays as it was.
    Fps = fps;
    if (fps > 0) {
        SetInterval(1.0f / static_cast<float>(fps));
    }
}

int FrameAnimationPlayer::GetSinglePlayFrameCount() const {
    const int n = static_cast<int>(imgFrames.size());
    return loopType == LoopType::CircularLoop ? n * 2 : n;
}

void FrameAnimationPlayer::Update() {
    if (!_isPlaying) {
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer < _interval) {
        return;
    }
    _timer = 0;
    Step();
}

void FrameAnimationPlayer::Step() {
    const int count = static_cast<int>(imgFrames.size());
    if (count == 0) {
        Finish();  // the frames were taken away while playing
        return;
    }
    _frame += _isInverse ? -1 : 1;
    if (_frame >= 0 && _frame < count) {
        ShowFrame(_frame);
        return;
    }
    // Taken from the frame number before CircularLoop flips the direction, because the restart
    // frame depends on which end was passed.
    const bool pastEnd = _frame >= count;
    switch (loopType) {
        case LoopType::Once:
            Finish();  // the last frame shown stays on screen
            return;
        case LoopType::StraightLoop:
            ++_finishCount;
            // When this returns true, Step must leave at once: the finish callback may already
            // have started a new play, whose frame would be overwritten below.
            if (EndPass()) {
                return;
            }
            // With four frames, going forward runs 3, 4 and wraps to 0; going backward runs 0, -1
            // and wraps to 3.
            _frame = pastEnd ? 0 : count - 1;
            ShowFrame(_frame);
            return;
        case LoopType::CircularLoop:
            // With three frames, Play(1) shows 0 1 2 1 0. The turn after 2 leaves the count at 0,
            // the turn after the last 0 makes it 1, and the play finishes there.
            _isInverse = !_isInverse;
            // A cycle counts at the turn that restores the starting direction.
            if (_isInverse == _isInverseStart) {
                ++_finishCount;
            }
            if (EndPass()) {
                return;
            }
            // The end frame is not shown twice; a single frame stays on frame 0.
            _frame = pastEnd ? count - 2 : 1;
            if (_frame < 0 || _frame >= count) {
                _frame = 0;
            }
            ShowFrame(_frame);
            return;
    }
}

bool FrameAnimationPlayer::EndPass() {
    // A count below 1 never finishes here. For a straight loop, Play(2) calls
    // finishOncePlayHandler with 1 at the first end, and at the second only finishPlayHandler.
    if (_playCount >= 1 && _finishCount >= _playCount) {
        Finish();
        return true;
    }
    _interval = _newInterval;
    if (finishOncePlayHandler) {
        finishOncePlayHandler(_finishCount);
    }
    return false;
}

// The index must lie inside imgFrames; it is not checked here. Without an image playFrameHandler
// stays silent too, though the play goes on and still finishes.
void FrameAnimationPlayer::ShowFrame(int index) {
    engine::UIImage* img = _img.Get();
    if (img == nullptr) {
        return;
    }
    img->SetSprite(imgFrames[static_cast<size_t>(index)]);
    if (playFrameHandler) {
        playFrameHandler(index);
    }
}

void FrameAnimationPlayer::Finish() {
    // Only the frame number returns to 0; the sprite on screen is not changed.
    _frame = 0;
    // Cleared before the callback, so finishPlayHandler can start the next play itself, and that
    // play already uses the pending interval.
    _isPlaying = false;
    _interval = _newInterval;
    if (finishPlayHandler) {
        finishPlayHandler();
    }
}

const engine::ComponentFields<FrameAnimationPlayer>& FrameAnimationPlayer::Fields() {
    using P = FrameAnimationPlayer;
    // Built once, at the first call, and shared by all players. Fps is set through SetFps so that
    // the interval follows it.
    static const auto fields =
        engine::ComponentFields<P>()
            .Add("Fps", &P::Fps, [](P& p, int fps) { p.SetFps(fps); })
            .Enum("loopType", &P::loopType, [](P& p, LoopType t) { p.loopType = t; },
                  {{"Once", LoopType::Once},
                   {"StraightLoop", LoopType::StraightLoop},
                   {"CircularLoop", LoopType::CircularLoop}})
            .Add(
                "imgFrames", &P::imgFrames,
                [](P& p, std::vector<std::shared_ptr<engine::Sprite>> frames) {
                    p.imgFrames = std::move(frames);
                },
                [](const nlohmann::json& v) {
                    if (!v.is_array()) {
                        // A value that is not a list is refused with an exception instead of
                        // leaving the player without frames.
                        throw std::runtime_error("imgFrames must be a list of \"atlas/name\"");
                    }
                    std::vector<std::shared_ptr<engine::Sprite>> frames;
                    for (const auto& item : v) {
                        frames.push_back(engine::UiTemplates::ReadSprite(item));
                    }
                    return frames;
                })
            .AlsoCopy([](const P& from, P& to) {
                // SetInterval does not change Fps, so an interval set that way has to be copied
                // separately.
                to._interval = from._interval;
                to._newInterval = from._newInterval;
            });
    return fields;
}

engine::Component* FrameAnimationPlayer::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Game::UI
