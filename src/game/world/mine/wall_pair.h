// A side together with the side that faces it from the next segment, so that a change reaches the walls of both.
// Either wall may be missing; a side without a neighbour faces nothing.
#pragma once

#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"

class WallPair {
public:
    WallPair(segment& seg, int sidenum);
    explicit WallPair(const wall& front) : WallPair(Segments[front.segnum], front.sidenum) {}

    segment& front_segment() const { return *front_segment_; }
    int front_side() const { return front_side_; }
    int front_wallnum() const { return front_segment_->sides[front_side_].wall_num; }
    wall* front() const { return wall_on_side(*front_segment_, front_side_); }

    // The next two need a connected pair.
    bool connected() const { return back_side_ != -1; }
    segment& back_segment() const { return Segments[front_segment_->children[front_side_]]; }
    int back_side() const { return back_side_; }
    int back_wallnum() const { return connected() ? back_segment().sides[back_side_].wall_num : -1; }
    wall* back() const { return connected() ? wall_on_side(back_segment(), back_side_) : nullptr; }

    // The front wall's; null when there is no wall or no animation.
    const wclip* animation() const;

    void set_flag(wall_flags flag) const;
    void clear_flag(wall_flags flag) const;
    void set_state(wall_state state) const;

    // Does nothing without an animation.
    void show_frame(int frame_num) const;

    // Shows the last frame and lets everything pass.
    void show_blasted() const;

    // Once, at the centre of the side.
    void play_sound(int sound) const;

private:
    segment* front_segment_;
    int front_side_;
    int back_side_ = -1;
};
