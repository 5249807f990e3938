"""One run of the real program in an XSession, seen only from outside: its window, its pixels,
its exit code and its stderr.

Frames are counted from outside as well. Every frame ends by drawing the whole client area, and
the DAMAGE extension reports each such drawing to this process. The watch starts when the
window is created, before it is mapped and so before the frame loop can start; the count then
bounds how many frames (and blob steps) a picture can show, and lets each step of a gesture
wait for frames of its own instead of for a guessed time.
"""

import subprocess
import tempfile
import time

from Xlib import X, error

from picture import WINDOW_SIZE, Picture
from process_stats import cpu_seconds
from xsession import spawn, stop_process, wait_until

START_TIMEOUT = 15.0
FRAME_TIMEOUT = 5.0
PACED_RATE = 60  # frames per second
START_COLOR = 0xBF3F3F  # HSL (0, 0.5, 0.5), every cell's colour before anything happens

# After an input event is sent, the frame being drawn may already have read its input, and the
# event may wait in the server's output buffer for one more flush: the third frame after it
# has surely seen it.
FRAMES_PER_STEP = 3


class ProgramRun:
    def __init__(self, session, program):
        self.session = session
        self.program = program
        self.process = None
        self.wid = None
        self.spawned_at = None
        self.first_frame_at = None
        self._stderr = None
        self._stderr_text = ""
        self._watches = {}  # window -> its drawing watch
        self._unseen_frames = 0  # frames that may have been drawn before the watch began

    # -- start -------------------------------------------------------------------------------

    def start(self):
        """Starts the program and waits until its window is managed and drawn."""
        self._stderr = tempfile.TemporaryFile()
        self.session.take_created_windows()
        self.spawned_at = time.monotonic()
        self.process = spawn([self.program], self.session.env(), stdout=subprocess.DEVNULL, stderr=self._stderr)
        self.wid = self._watch_until_drawn()
        self.first_frame_at = time.monotonic()
        if not wait_until(lambda: self.wid in self.session.client_list(), START_TIMEOUT):
            raise AssertionError("the window manager never managed the program window")
        # Managing the window reparents and maps it again, and the server may show it blank
        # until the program draws once more.
        self.wait_frames(1)
        return self

    def _watch_until_drawn(self):
        """Watches every window created after the spawn, until one of the program's is drawn.
        The program may create and drop a window before the one it draws into, so the first
        window of its to be mapped is not necessarily the one."""
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            for wid in self.session.take_created_windows():
                try:
                    self._watches[wid] = self._start_watch(wid)
                except error.XError:
                    continue  # gone again already
            for wid, watch in self._watches.items():
                if self.session.drawings(watch)[0] > 0 and self._is_ours(wid):
                    return wid
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended at start-up: {self.stderr_text()!r}")
            time.sleep(0.002)
        raise AssertionError("the program drew no window")

    def _start_watch(self, wid):
        """Starts counting the drawings into a new window. A busy machine may let the program map
        and draw its window before the watch starts. Its first frames show the start colour at
        the centre, so the centre is read just before the watch starts and just after. Shown in
        the first read, it means frames drawn unseen, how many unknown. Shown only in the second,
        one frame may have fallen between the first read and the start of the watch: the reads
        are a few milliseconds apart and paced frames 16, so the bound on frames drawn counts
        one more. A drawing after the start is counted, whatever the second read shows."""
        before = self._centre_color(wid)
        watch = self.session.watch_drawing(wid)
        after = self._centre_color(wid)
        if START_COLOR in (before, after) and self._is_ours(wid):
            if before == START_COLOR:
                raise AssertionError("the program window was drawn before its frames could be counted")
            self._unseen_frames = 1
        return watch

    def _centre_color(self, wid):
        """The colour at the centre of a window, or None while it is not viewable (nothing
        drawn into it can have shown) or gone."""
        half = WINDOW_SIZE // 2
        try:
            image = self.session.window(wid).get_image(half, half, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        except error.XError:
            return None
        return int.from_bytes(image.data[:3], "little")

    def _is_ours(self, wid):
        return self.session.window_pid(wid) == self.process.pid

    def wait_for_focus(self, timeout=5.0):
        """Waits until the window holds the keyboard focus, then for the program to see it:
        gaining the focus releases every button, so no drag may start before that."""
        if not wait_until(lambda: self.session.input_focus().id == self.wid, timeout):
            raise AssertionError("the program window never received the focus")
        self.wait_frames(FRAMES_PER_STEP)

    # -- frames and pixels -------------------------------------------------------------------

    def frames(self):
        """Drawings of the window so far, and any frame drawn before they were counted: at least
        the number of frames presented."""
        return self.session.drawings(self._watches[self.wid])[0] + self._unseen_frames

    def full_frames(self):
        """Drawings so far that covered the whole client area."""
        return self.session.drawings(self._watches[self.wid])[1]

    def wait_frames(self, count):
        """Waits until the program has presented `count` more whole frames; a slow machine may
        take twice the paced time, and a few seconds more."""
        timeout = FRAME_TIMEOUT + 2 * count / PACED_RATE
        target = self.full_frames() + count
        if not wait_until(lambda: self.full_frames() >= target, timeout, interval=0.002):
            raise AssertionError(f"the program presented fewer than {count} frames in {timeout} s")

    def grab_raw(self):
        """(frames, raw client pixels) as cheaply as possible, for comparing whole pictures."""
        image = self.session.window(self.wid).get_image(0, 0, WINDOW_SIZE, WINDOW_SIZE, X.ZPixmap, 0xFFFFFFFF)
        return self.frames(), image.data

    def grab(self):
        """The whole client area and the most frames it can show. Drawings processed before the
        image was read are reported before its reply, so they are all in the count."""
        image = self.session.window(self.wid).get_image(0, 0, WINDOW_SIZE, WINDOW_SIZE, X.ZPixmap, 0xFFFFFFFF)
        return Picture.from_zpixmap(image.data, WINDOW_SIZE, WINDOW_SIZE, self.frames())

    # -- the user's gestures, in client coordinates ------------------------------------------

    def root_position(self, x, y):
        """Root coordinates of client pixel (x, y); may lie outside the client area."""
        origin_x, origin_y = self.session.client_origin(self.wid)
        return origin_x + x, origin_y + y

    def step(self, action, frames=FRAMES_PER_STEP):
        """Runs one input action, then lets the program see it in a frame of its own."""
        action()
        self.wait_frames(frames)

    def move_to(self, x, y):
        root_x, root_y = self.root_position(x, y)
        self.step(lambda: self.session.move_pointer(root_x, root_y))

    def press(self, button):
        self.step(lambda: self.session.press(button))

    def release(self, button):
        self.step(lambda: self.session.release(button))

    def drag(self, button, start, path):
        """Moves to `start`, presses `button`, moves through `path` (one motion event per point)
        and releases, each step seen by a frame of its own."""
        self.move_to(*start)
        self.press(button)
        for point in path:
            self.move_to(*point)
        self.release(button)

    # -- end ---------------------------------------------------------------------------------

    def close_as_user(self):
        """WM_DELETE_WINDOW through the window manager, as the close box sends it."""
        subprocess.run(["wmctrl", "-i", "-c", hex(self.wid)], env=self.session.env(), timeout=5, check=True)

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stderr_text(self):
        if self._stderr is not None:
            self._stderr.seek(0)
            self._stderr_text = self._stderr.read().decode(errors="replace")
        return self._stderr_text

    def stop(self):
        stop_process(self.process)
        if self._stderr is not None:
            self.stderr_text()
            self._stderr.close()
            self._stderr = None

    def cpu_seconds(self):
        """User plus system CPU time so far."""
        return cpu_seconds(self.process.pid)
