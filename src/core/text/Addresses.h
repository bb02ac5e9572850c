#pragma once

// The product's web site and contact address, set once for the whole build (QUARVEL_WEB_SITE
// and QUARVEL_MAIL in the top CMakeLists.txt); the defaults serve a build without them.
#ifndef QUARVEL_WEB_SITE
#define QUARVEL_WEB_SITE "https://quarvel.example.org"
#endif
#ifndef QUARVEL_MAIL
#define QUARVEL_MAIL "author@quarvel.example.org"
#endif
