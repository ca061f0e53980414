// The network frame: all that is sent by the clock, in its order, and then the reading of the sockets.
#include "engine/platform/timer.h"
#include "game/multi/players.h"
#include "game/net/dispatch.h"
#include "game/net/game_data.h"
#include "game/net/game_info.h"
#include "game/net/interval.h"
#include "game/net/late_join.h"
#include "game/net/level_sync.h"
#include "game/net/object_transfer.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/pings.h"
#include "game/net/positions.h"
#include "game/net/reliable_queue.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/net/standings.h"
#include "game/net/tracker.h"
#include "game/ports/multi.h"
#include "game/ports/net.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"

#include <algorithm>

namespace {

constexpr fix FORCED_POSITION_INTERVAL = 1_fix / 15;
constexpr fix FLUSH_INTERVAL = 1_fix / 10;
constexpr fix RESYNC_INTERVAL = 1_fix;
constexpr fix STANDINGS_INTERVAL = 1_fix;
constexpr fix BROADCAST_INTERVAL = 10_fix;
constexpr fix ABORT_MENU_TIME = 3_fix;

// These outlive a single frame, so that extra calls, such as those from a menu, do not make the
// packets more frequent.
Interval positions;
Interval flushes;
Interval resyncs;
Interval standings;
Interval broadcasts;

void send_own_state(bool force, fix64 now)
{
    // At 10 packets a second the interval is 1/10 s, which force shortens to 1/15 s; at 30 it is
    // already shorter and stays 1/30 s. PacketsPerSec must not be zero.
    const fix interval = 1_fix / Netgame.PacketsPerSec;
    if (positions.is_due(now, force ? std::min(interval, FORCED_POSITION_INTERVAL) : interval))
        net_udp_send_pdata();
    // Force makes the interval zero, so the buffer leaves in this very frame. The robots come
    // first, so that whatever they add to the buffer goes with it.
    if (flushes.is_due(now, force ? 0 : FLUSH_INTERVAL)) {
        multi_send_robot_frame();
        net_udp_send_mdata(false, now);
    }
}

void send_reminders(fix64 now)
{
    net_udp_noloss_process_queue(now);
    net_udp_repeat_level_sync(now);
    net_udp_expire_joiner(now);
    // The phase is tested first, so the interval is not used up while no joiner is awaited.
    if (Late_joiner.phase == JoinPhase::awaiting_position && resyncs.is_due(now, RESYNC_INTERVAL))
        net_udp_resend_sync_due_to_packet_loss();
    if (Control_center_destroyed && standings.is_due(now, STANDINGS_INTERVAL))
        net_udp_send_endlevel_packet();
    net_udp_repeat_announcement(now);
    if (multi_i_am_master() && broadcasts.is_due(now, BROADCAST_INTERVAL))
        net_udp_broadcast_game_info();
    udp_tracker_watchdog(now);
}

void measure_links(fix64 now)
{
    // Peer to peer, every player measures the links; otherwise the host does it for all.
    if (Netgame.ZorvaProtocol)
        net_udp_p2p_ping_frame(now);
    else if (multi_i_am_master())
        net_udp_ping_frame(now);
    clean_pdata(now);
}

void serve_joiner()
{
    net_udp_send_objects();
    net_udp_send_extras();
    net_udp_serve_waiting_joiner();
}

} // namespace

void net_udp_do_frame(bool force, bool listen)
{
    if (!net_udp_is_active())
        return;
    const fix64 now = timer_query();
    net_udp_expire_refusal(now);
    send_own_state(force, now);
    send_reminders(now);
    // A message box may have been open since.
    measure_links(timer_query());
    // Without listen the frame only sends: nobody is timed out and no joiner is served.
    if (listen) {
        net_udp_timeout_check(timer_query());
        net_udp_listen();
        if (multi_i_am_master())
            serve_joiner();
    }
    net_log_tell_untold_drops(timer_query());
    udp_traffic_stat();
}

int net_udp_kmatrix_poll2(newmenu&, const d_event& event)
{
    // Draw events drive the network here, so the game goes on under the menu until its three
    // seconds are over.
    if (event.type != EVENT_WINDOW_DRAW)
        return MENU_UNHANDLED;
    net_udp_do_frame(false, true);
    return timer_query() - StartAbortMenuTime > ABORT_MENU_TIME ? MENU_CLOSE : MENU_UNHANDLED;
}

void net_udp_leave_game()
{
    // The forced frame sends what is still buffered while the player counts as connected and the
    // sockets are open.
    net_udp_do_frame(true, true);
    if (multi_i_am_master()) {
        net_udp_hurry_extras();
        net_udp_announce_end_of_game(connected_players());
        if (Netgame.Tracker)
            udp_tracker_unregister();
    }
    local_player().connected = CONNECT_DISCONNECTED;
    change_playernum_to(0);
    net_udp_close();
    // Set last, because the end of game announcement copies Network_status into the info it sends.
    Network_status = NETSTAT_MENU;
}
