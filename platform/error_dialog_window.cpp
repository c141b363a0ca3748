// The message box: a top-level window holding a text pane and an OK button,
// each a child window named after what it shows.
#include "platform/error_dialog_window.h"

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/x_error_trap.h"
#include "platform/x_map_wait.h"

namespace Vyn::Platform {

namespace {

// The gap in pixels around the text pane and between the pane, the button and the window edges.
// The height uses three of them: above the text, between text and button, and below the button.
constexpr int margin = 12;
constexpr int button_width = 80;
// The box is never narrower than this, so a short text still leaves room around the centred
// 80-pixel button.
constexpr int least_width = 240;

// Each '\n' ends a line, and whatever follows the last one is a line too. "a\nb\n" gives "a", "b",
// "", and an empty text gives one empty line, so lines is never empty.
std::vector<std::string> split_lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::string::size_type start = 0;
	for(std::string::size_type end; (end = text.find('\n', start))!=std::string::npos; start = end+1)
		lines.push_back(text.substr(start, end-start));
	lines.push_back(text.substr(start));
	return lines;
}

// Owns the font, windows and graphics context of one box on a connection that the caller opens and
// closes. The windows are made and their children mapped in the constructor, the box is shown and
// waited on in run, and everything is freed in the destructor.
class MessageBox
{
public:
	MessageBox(::Display* display, const std::string& caption, const std::string& text);
	~MessageBox();
	MessageBox(const MessageBox&) = delete;
	MessageBox& operator=(const MessageBox&) = delete;

	// False when the window could not be made.
	bool created() const { return top!=0; }
	// Returns when the box is dismissed.
	void run();

private:
	void map_and_focus();
	void draw_text();
	void draw_button();
	bool dismisses(XEvent& event) const;

	::Display* display;
	std::vector<std::string> lines;
	XFontStruct* font = nullptr;
	// Records where font came from: true for a font loaded by name, which XFreeFont frees; false
	// for the default context's font info from XQueryFont, of which only the info is freed.
	bool font_loaded = false;
	int line_height = 0;
	::Window top = 0;
	::Window text_pane = 0;
	::Window button = 0;
	GC gc = nullptr;
	Atom wm_protocols = 0;
	Atom wm_delete_window = 0;
};

// If neither font can be had, the constructor returns early with top still 0, so created() reports
// failure.
MessageBox::MessageBox(::Display* d, const std::string& caption, const std::string& text):
	display(d),
	lines(split_lines(text))
{
	const int screen = DefaultScreen(display);
	const ::Window root = RootWindow(display, screen);
	// The trap's failed() is checked at the end, so that any request below that the server rejects
	// leaves top 0.
	XErrorTrap trap(display);
	font = XLoadQueryFont(display, "fixed");
	font_loaded = font;
	if(!font)
		font = XQueryFont(display, XGContextFromGC(DefaultGC(display, screen)));
	if(!font)
		return;
	line_height = font->ascent+font->descent;
	int text_width = 0;
	for(const std::string& line: lines)
		text_width = std::max(text_width, XTextWidth(font, line.data(), line.size()));
	// Worked example: ascent 11 and descent 2 give line_height 13. Three lines make text_height 39
	// and button_height 23, so height = 39+23+36 = 98.
	const int text_height = line_height*lines.size();
	const int button_height = line_height+10;
	// A text 100 pixels wide needs 124 pixels with margins, so least_width makes the box 240 wide.
	const int width = std::max(text_width+2*margin, least_width);
	const int height = text_height+button_height+3*margin;

	const unsigned long white = WhitePixel(display, screen);
	const unsigned long black = BlackPixel(display, screen);
	top = XCreateSimpleWindow(display, root, (DisplayWidth(display, screen)-width)/2,
		(DisplayHeight(display, screen)-height)/2, width, height, 0, black, white);
	// The width is at least 1 because X rejects a window of width 0, which an all-empty text would
	// otherwise give.
	text_pane = XCreateSimpleWindow(display, top, margin, margin, std::max(text_width, 1), text_height, 0, black, white);
	// The button sits one margin below the text and is centred: in a 240-wide box its left edge is
	// (240-80)/2 = 80.
	button = XCreateSimpleWindow(display, top, (width-button_width)/2, text_height+2*margin, button_width,
		button_height, 1, black, white);
	// Keys are selected on the top window, and StructureNotify brings its DestroyNotify. The panes
	// only need Expose, and the button also needs releases for clicks.
	XSelectInput(display, top, KeyPressMask|StructureNotifyMask);
	XSelectInput(display, text_pane, ExposureMask);
	XSelectInput(display, button, ExposureMask|ButtonReleaseMask);
	XStoreName(display, top, caption.c_str());
	XStoreName(display, text_pane, text.c_str());
	XStoreName(display, button, "OK");
	char class_name[] = "vyngui";
	XClassHint class_hint = {class_name, class_name};
	XSetClassHint(display, top, &class_hint);
	wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
	wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
	// Registering WM_DELETE_WINDOW makes a window manager send a ClientMessage for its close
	// button, which dismisses() recognises.
	XSetWMProtocols(display, top, &wm_delete_window, 1);
	gc = XCreateGC(display, top, 0, nullptr);
	XSetFont(display, gc, font->fid);
	XSetForeground(display, gc, black);
	// Only the children are mapped here; the top window is mapped later by run, so the box appears
	// only once run is called.
	XMapSubwindows(display, top);
	if(trap.failed())
		top = 0;
}

// Destroying the top window also destroys the text pane and the button, its children.
MessageBox::~MessageBox()
{
	XErrorTrap trap(display);
	if(gc)
		XFreeGC(display, gc);
	if(top)
		XDestroyWindow(display, top);
	if(font_loaded)
		XFreeFont(display, font);
	else if(font)
		XFreeFontInfo(nullptr, font, 1);
}

// Blocks in XNextEvent. Only the last Expose of a series (count 0) redraws, and it repaints the
// whole pane or button.
void MessageBox::run()
{
	map_and_focus();
	for(;;)
	{
		XEvent event;
		XNextEvent(display, &event);
		if(event.type==Expose && event.xexpose.count==0)
		{
			if(event.xexpose.window==text_pane)
				draw_text();
			else if(event.xexpose.window==button)
				draw_button();
		}
		else if(dismisses(event))
			return;
	}
}

// There may be no window manager to map the box or give it the focus.
void MessageBox::map_and_focus()
{
	// Focus is set only after the window is reported mapped, since setting focus on a window that
	// is not viewable is an X error.
	XErrorTrap trap(display);
	XMapRaised(display, top);
	if(wait_until_mapped(display, top))
		XSetInputFocus(display, top, RevertToParent, CurrentTime);
}

void MessageBox::draw_text()
{
	// Baselines start at the ascent so the first line touches the pane's top; with ascent 11 and
	// line_height 13 they fall at 11, 24, 37.
	int baseline = font->ascent;
	for(const std::string& line: lines)
	{
		XDrawString(display, text_pane, gc, 0, baseline, line.data(), line.size());
		baseline += line_height;
	}
}

void MessageBox::draw_button()
{
	static const char label[] = "OK";
	// The button is line_height+10 tall, so 5 pixels sit above the label. A 12-pixel label starts
	// at (80-12)/2 = 34.
	const int label_width = XTextWidth(font, label, 2);
	XDrawString(display, button, gc, (button_width-label_width)/2, 5+font->ascent, label, 2);
}

bool MessageBox::dismisses(XEvent& event) const
{
	switch(event.type)
	{
	case KeyPress:
	{
		// Index 0 is the key's unshifted symbol, so modifiers do not matter.
		const KeySym key = XLookupKeysym(&event.xkey, 0);
		return key==XK_Return || key==XK_KP_Enter || key==XK_Escape;
	}
	case ButtonRelease:
		return event.xbutton.window==button;
	case ClientMessage:
		// For WM_PROTOCOLS messages the first data word holds the protocol atom.
		return event.xclient.message_type==wm_protocols && static_cast<Atom>(event.xclient.data.l[0])==wm_delete_window;
	case DestroyNotify:
		// The box is also dismissed if its top window is destroyed from outside.
		return event.xdestroywindow.window==top;
	}
	return false;
}

} // namespace

bool show_message_box(const std::string& caption, const std::string& text)
{
	install_x_error_handler();
	::Display* display = XOpenDisplay(nullptr);
	if(!display)
		return false;
	bool shown = false;
	try
	{
		// The box lives inside the try block, so its destructor runs, and still uses the
		// connection, before the display is closed below.
		MessageBox box(display, caption, text);
		if(box.created())
		{
			box.run();
			shown = true;
		}
	}
	catch(...)
	{ }
	forget_x_errors(display);
	XCloseDisplay(display);
	return shown;
}

} // namespace Vyn::Platform
