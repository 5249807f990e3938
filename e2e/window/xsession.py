"""A private X server with a window manager, and the user's mouse and keyboard on it.

Xvfb picks a free display itself (-displayfd), so runs never collide with another X server on
the machine. A first window (xlogo) is mapped before openbox starts and the session waits until
openbox manages it: a window mapped while openbox is still starting may never be managed.
Input goes through the XTEST extension, the same path a physical device takes into the server,
so the program sees ordinary motion, button and key events.
"""

import ctypes
import os
import select
import signal
import subprocess
import time

from Xlib import X, XK, display, error
from Xlib.ext import damage, xtest

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
START_TIMEOUT = 10.0

# X core button numbers: 4 and 5 are the wheel's forward and backward notches.
LEFT, MIDDLE, RIGHT, WHEEL_FORWARD, WHEEL_BACKWARD = 1, 2, 3, 4, 5

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    """Children get SIGTERM if the test run itself is killed, so nothing outlives a timeout."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def spawn(argv, env, **kwargs):
    """Starts a helper or the program under test; it ends when the test run ends."""
    return subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, **kwargs)


def stop_process(process, grace=2.0):
    """Ends one process that this run started: SIGTERM, then SIGKILL after `grace` seconds."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(grace)


def wait_until(condition, timeout, interval=0.005):
    """Polls `condition` until it returns a true value, which is returned; None on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def _read_display_number(fd, timeout):
    """Xvfb writes the display number it chose, then a newline, to the -displayfd descriptor."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            raise RuntimeError("Xvfb did not report a display number")
        chunk = os.read(fd, 32)
        if not chunk:
            raise RuntimeError("Xvfb exited before reporting a display number")
        text += chunk
    return int(text)


class XSession:
    """Xvfb + openbox + one parked xlogo window; also the user's pointer and keyboard."""

    def __init__(self):
        self._processes = []
        self.display = None
        self.name = None
        self.helper_window = None
        self._created = []
        self._drawings = {}  # watch -> [drawings, drawings of the whole window]
        self._damage_event = None

    # -- life cycle --------------------------------------------------------------------------

    def start(self):
        try:
            self._start_server()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def _start_server(self):
        read_end, write_end = os.pipe()
        try:
            screen = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"
            server = spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                           os.environ.copy(), pass_fds=[write_end], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            self._processes.append(server)
            os.close(write_end)
            write_end = None
            self.name = f":{_read_display_number(read_end, START_TIMEOUT)}"
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = display.Display(self.name)
        # Windows of other clients may vanish between being reported and being looked at; the
        # requests about them fail harmlessly and are not worth a message.
        self.display.set_error_handler(lambda *_: None)
        for extension in ("XTEST", "DAMAGE"):
            if not self.display.has_extension(extension):
                raise RuntimeError(f"the X server has no {extension} extension")
        self.display.damage_query_version()
        self._damage_event = self.display.extension_event.DamageNotify
        # Every new top-level window is reported, so the program's window is seen at creation.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)

    def _start_window_manager(self):
        # Parked in the top-left corner, clear of the centred program window, so that giving
        # it the focus never covers the pixels under test.
        logo = spawn(["xlogo", "-geometry", "48x48+0+0"], self.env(), stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        self._processes.append(logo)
        self.helper_window = wait_until(lambda: self._mapped_top_level_of_class("XLogo"), START_TIMEOUT)
        if self.helper_window is None:
            raise RuntimeError("xlogo did not map its window")
        manager = spawn(["openbox", "--sm-disable"], self.env(), stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
        self._processes.append(manager)
        if not wait_until(lambda: self.helper_window in self.client_list(), START_TIMEOUT):
            raise RuntimeError("openbox did not manage the first window")

    def close(self):
        if self.display is not None:
            try:
                self.display.close()
            except (error.XError, OSError, ConnectionError):
                pass
            self.display = None
        # The window manager and xlogo first, the server last.
        for process in reversed(self._processes):
            stop_process(process)
        self._processes = []

    def server_pid(self):
        """The X server's process id, for measuring what drawing costs it."""
        return self._processes[0].pid

    def env(self, **overrides):
        """An environment for a client of this server only: no Wayland, no other display."""
        environment = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        environment["DISPLAY"] = self.name
        environment.update(overrides)
        return environment

    # -- windows -----------------------------------------------------------------------------

    @property
    def root(self):
        return self.display.screen().root

    def window(self, wid):
        return self.display.create_resource_object("window", wid)

    def _atom(self, name):
        return self.display.intern_atom(name)

    def root_property(self, name):
        prop = self.root.get_full_property(self._atom(name), X.AnyPropertyType)
        return list(prop.value) if prop is not None else []

    def client_list(self):
        """The windows openbox manages (_NET_CLIENT_LIST)."""
        return self.root_property("_NET_CLIENT_LIST")

    def input_focus(self):
        return self.display.get_input_focus().focus

    def window_pid(self, wid):
        """_NET_WM_PID of a window, or None once the window is gone."""
        try:
            prop = self.window(wid).get_full_property(self._atom("_NET_WM_PID"), X.AnyPropertyType)
        except error.XError:
            return None
        return prop.value[0] if prop is not None and len(prop.value) else None

    def pump_events(self):
        """Collects what the server has reported up to now. The round trip first makes sure every
        event caused before this moment has arrived."""
        self.display.sync()
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.CreateNotify:
                self._created.append(event.window.id)
            elif event.type == self._damage_event:
                self._count_drawing(event)

    def _count_drawing(self, event):
        counts = self._drawings.get(event.damage)
        if counts is None:
            return  # a watch of a window that is gone
        counts[0] += 1
        geometry = event.drawable_geometry
        if (event.area.x, event.area.y, event.area.width, event.area.height) == (0, 0, geometry.width,
                                                                                 geometry.height):
            counts[1] += 1

    def take_created_windows(self):
        """Top-level windows created since the previous call."""
        self.pump_events()
        created, self._created = self._created, []
        return created

    def watch_drawing(self, wid):
        """Starts counting every drawing operation into the window (DAMAGE extension) and
        returns the watch. Window ids are reused once a program ends, so counts belong to the
        watch, not to the id."""
        watch = self.window(wid).damage_create(damage.DamageReportRawRectangles)
        self._drawings[watch] = [0, 0]
        self.display.sync()
        return watch

    def drawings(self, watch):
        """(drawing operations, operations that covered the whole window) seen by a watch."""
        self.pump_events()
        return tuple(self._drawings[watch])

    def top_level_children(self):
        """The root's children: any window a client creates shows up here first."""
        return {child.id for child in self.root.query_tree().children}

    def _mapped_top_level_of_class(self, class_name):
        for wid in self.top_level_children():
            try:
                window = self.window(wid)
                wm_class = window.get_wm_class()
                viewable = window.get_attributes().map_state == X.IsViewable
            except error.XError:
                continue
            if viewable and wm_class is not None and class_name in wm_class:
                return wid
        return None

    def client_origin(self, wid):
        """Root coordinates of the window's client pixel (0, 0)."""
        origin = self.root.translate_coords(self.window(wid), 0, 0)
        return origin.x, origin.y

    def frame_extents(self, wid):
        """(left, right, top, bottom) decoration widths that openbox added around the client."""
        prop = self.window(wid).get_full_property(self._atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        return tuple(prop.value) if prop is not None else (0, 0, 0, 0)

    # -- the user's mouse and keyboard -----------------------------------------------------

    def move_pointer(self, x, y):
        """One motion event to root position (x, y)."""
        xtest.fake_input(self.display, X.MotionNotify, x=int(x), y=int(y))
        self.display.sync()

    def press(self, button):
        xtest.fake_input(self.display, X.ButtonPress, button)
        self.display.sync()

    def release(self, button):
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def click(self, button):
        """A press and its release back to back, as one wheel notch is sent."""
        xtest.fake_input(self.display, X.ButtonPress, button)
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def tap_key(self, keysym_name):
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()

    def activate(self, wid):
        """Asks the window manager to give `wid` the focus, as a click on it or a task bar would."""
        subprocess.run(["wmctrl", "-i", "-a", hex(wid)], env=self.env(), timeout=5, check=True)
