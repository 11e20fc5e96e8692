// The kinds of announcement the window makes to assistive technology.
#pragma once

// An error is said to be one.
enum class Announcement { Message, Error };
