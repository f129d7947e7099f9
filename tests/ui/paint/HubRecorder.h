#pragma once
// Hears the hub events the completion screen and the detail popup raise and writes each as one
// short line, in order; every handler is removed again when the recorder goes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/common/UIResponse.h"

namespace showcase_tests {

class HubRecorder {
public:
    HubRecorder() {
        using namespace Tintwork;
        Hear(UIResponse::onPaintPlaybackHelperPlayFinish,
             [](PaintPlaybackHelperPlayFinishArgs& a) { return "playFinish " + a.picId; });
        Hear(UIResponse::onClickDetailBtn, [](ClickDetailBtnArgs& a) {
            static const char* kNames[] = {"clickClose", "clickReplay", "clickPlay",
                                           "clickSave",  "clickShare",  "clickDelete"};
            return std::string("detail ") + kNames[static_cast<int>(a.clickDetailBtnName)];
        });
        Hear(UIResponse::onClickFinshBtn, [](ClickFinshBtnArgs& a) {
            static const char* kNames[] = {"clickSave", "clickReplay", "clickClose", "clickShare"};
            return std::string("finish ") + kNames[static_cast<int>(a.clickFinshBtnName)];
        });
        Hear(UIResponse::onRefreshViewData, [](RefreshViewDataArgs& a) {
            static const char* kNames[] = {"topbanner", "mainview", "dailyview", "dailyupdate",
                                           "mineview"};
            return std::string("refresh ") + kNames[static_cast<int>(a.refreshViewName)];
        });
        Hear(UIResponse::onDetailViewShow, [](DetailViewShowArgs& a) {
            return "detailShow " + a.picName + (a.isTopBanner ? " top" : "");
        });
        Hear(UIResponse::onClickRetryBtn, [](ClickRetryBtnArgs& a) {
            return std::string(a.clickRetryBtnName == ClickRetryBtnName::tryAgain ? "retry tryAgain"
                                                                                  : "retry cancel");
        });
        Hear(UIResponse::onEnterTintwork, [](EnterTintworkArgs& a) {
            static const char* kFrom[] = {"Gallery", "Theme", "Library", "My", "Back"};
            return "enter " + a.nameId + " " + kFrom[static_cast<int>(a.paintStartFrom)] + " [" +
                   a.picClassName + "]" + (a.isTopBanner ? " top" : "");
        });
        Hear(UIResponse::onClickRePaint, [](ClickRePaintArgs& a) { return "repaint " + a.nameId; });
        Hear(UIResponse::onClickDeleteMyPaint,
             [](ClickDeleteMyPaintArgs& a) { return "delete " + a.picName; });
    }
    ~HubRecorder() {
        for (auto& remove : m_removers) {
            remove();
        }
    }
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    const std::vector<std::string>& Order() const { return m_lines; }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    void Clear() { m_lines.clear(); }

private:
    template <class Args, class F>
    void Hear(Tintwork::Hub::SharedEvent<Args>& event, F describe) {
        const auto id = event.Add([this, describe](Args& a) { m_lines.push_back(describe(a)); });
        m_removers.push_back([&event, id] { event.Remove(id); });
    }

    std::vector<std::string> m_lines;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace showcase_tests
