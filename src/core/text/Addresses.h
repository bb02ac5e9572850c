// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The product's web site, contact address and version, set once for the whole build
// (QUARVEL_WEB_SITE, QUARVEL_MAIL and the project's version in the top CMakeLists.txt); the
// defaults serve a build without them. The version has no default: every text that shows it
// (--version, the About page, the mail subject) takes the project's own.
#ifndef QUARVEL_WEB_SITE
#define QUARVEL_WEB_SITE "https://quarvel.example.org"
#endif
#ifndef QUARVEL_VERSION
#error "QUARVEL_VERSION comes from the project's version in the top CMakeLists.txt"
#endif
#ifndef QUARVEL_MAIL
#define QUARVEL_MAIL "author@quarvel.example.org"
#endif
