#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// The part of libcurl the storage client uses, as a table of its functions. The library is opened
// at its first use rather than with the game: no first frame needs it, and on the desktop it
// brings some two dozen libraries of its own to map and link (milliseconds of every start).
struct CurlApi {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
};

// The table, loaded once (any thread may ask, at the same time too) with curl_global_init done;
// null when the library cannot be had, with why in `error`.
const CurlApi* Curl(std::string& error);

}  // namespace platform
