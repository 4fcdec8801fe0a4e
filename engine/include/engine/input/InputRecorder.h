#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

// InputRecorder: writes what the player does, in the recorded input file's form (InputRecording.h),
// while another input source (the window's pointer, or a replay) feeds the frame. It stands in that
// source's place: each frame it lets the source sample, then writes the pointer as the game will
// read it in that frame, so replaying the file gives every frame the same pointer state:
//
//   down / up        the pointer was pressed / released this frame (a tap writes both)
//   move             the pointer moved since the frame before, held or not
//   button NAME      RecordButton was called during the frame (after the pointer lines)
//   quit             RecordQuit: the player ended the session after this frame
//
// Lines are written and flushed frame by frame, so a session cut short keeps what it played.
// The recorder owns neither the source nor the World; the source must outlive it.
namespace engine {

class InputRecorder final : public InputSource {
public:
    InputRecorder(InputSource& source, const std::string& path);

    bool isOpen() const;  // false when the file could not be created
    void Sample(std::uint64_t frame) override;
    // A button pressed by the source while it samples (a replay's button lines); written with
    // the frame it is pressed in.
    void RecordButton(const std::string& name);
    void RecordQuit();  // after the last frame sampled; once
    std::size_t eventCount() const { return written_; }

private:
    void Write(InputEvent event);

    InputSource& source_;
    std::ofstream out_;
    std::uint64_t frame_ = 0;  // the frame sampled last
    glm::vec2 position_{0.0f};
    bool sampledOnce_ = false;
    bool quitWritten_ = false;
    std::vector<std::string> buttons_;  // pressed while the source sampled, written after the pointer
    std::size_t written_ = 0;
};

}  // namespace engine
