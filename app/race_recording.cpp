/*
 * Turns a race recording into a text file and back. The file holds a JSON header, a line of frame
 * times, one line for each input event, and a closing line with the counts, the result and a
 * SHA-256 of everything before it. Loading checks kind, format, closing line and checksum in that
 * order before it fills in the recording. The JSON readers throw on a missing or mistyped field
 * and rely on the loader's try block to turn that into an error text. The content hash and the
 * file name are worked out separately, for callers to use before they save.
 */
#include "app/race_recording.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/content/json_reader.h"
#include "engine/device/sha256.h"
#include "game_version.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Stands in the header and is the first thing tested on loading, so a file of another kind is
// turned away before its format or checksum is looked at.
constexpr std::string_view kKind = "slide_racer race";

// The keys have to match those in ClockFrom, which throws on a missing one. A new field therefore
// goes into both, with a new kFormat, or older files would be reported as damaged instead of as
// another format.
Json ClockJson(const engine::Clock& c) {
  return {{"time", c.time},
          {"unscaledTime", c.unscaledTime},
          {"fixedTime", c.fixedTime},
          {"realtime", c.realtime},
          {"deltaTime", c.deltaTime},
          {"unscaledDeltaTime", c.unscaledDeltaTime},
          {"fixedDeltaTime", c.fixedDeltaTime},
          {"maximumDeltaTime", c.maximumDeltaTime},
          {"timeScale", c.timeScale},
          {"frameCount", c.frameCount}};
}

engine::Clock ClockFrom(const Json& j) {
  engine::Clock c;
  c.time = j.at("time");
  c.unscaledTime = j.at("unscaledTime");
  c.fixedTime = j.at("fixedTime");
  c.realtime = j.at("realtime");
  c.deltaTime = j.at("deltaTime");
  c.unscaledDeltaTime = j.at("unscaledDeltaTime");
  c.fixedDeltaTime = j.at("fixedDeltaTime");
  c.maximumDeltaTime = j.at("maximumDeltaTime");
  c.timeScale = j.at("timeScale");
  c.frameCount = j.at("frameCount");
  return c;
}

// The name of the value's key carries its type, so an integer 1 and a float 1 come back as what
// they were.
Json SettingJson(const StoredSetting& setting) {
  Json j{{"key", setting.key}};
  if (const auto* i = std::get_if<std::int32_t>(&setting.value)) j["int"] = *i;
  if (const auto* f = std::get_if<float>(&setting.value)) j["float"] = *f;
  if (const auto* s = std::get_if<std::string>(&setting.value)) j["string"] = *s;
  return j;
}

// The 0 only fills the value until one of the branches replaces it. With none of the three keys,
// the last at() throws.
StoredSetting SettingFrom(const Json& j) {
  StoredSetting setting{j.at("key").get<std::string>(), 0};
  if (j.contains("int")) {
    setting.value = j.at("int").get<std::int32_t>();
  } else if (j.contains("float")) {
    setting.value = j.at("float").get<float>();
  } else {
    setting.value = j.at("string").get<std::string>();
  }
  return setting;
}

// Runs of equal frame lengths as [length, count], a lone frame as its length: a headless race is one
// run, a race in the window mostly lone frames.
Json FrameTimesJson(const std::vector<float>& times) {
  Json runs = Json::array();
  // There is no step in the loop head: i jumps to the end of each run.
  for (size_t i = 0; i < times.size();) {
    size_t end = i;
    while (end < times.size() && times[end] == times[i]) ++end;
    // Lengths 0.5, 0.5, 0.5, 0.25 become [[0.5, 3], 0.25]. Only exactly equal lengths share a run,
    // so expanding the runs gives back the same frames.
    runs.push_back(end - i == 1 ? Json(times[i]) : Json::array({times[i], end - i}));
    i = end;
  }
  return runs;
}

std::vector<float> FrameTimesFrom(const Json& runs) {
  std::vector<float> times;
  for (const Json& run : runs) {
    const float seconds = run.is_number() ? run.get<float>() : run.at(0).get<float>();
    const size_t count = run.is_number() ? 1 : run.at(1).get<size_t>();
    // A run holds 1 to 16777216 frames (1 << 24), so a wild count is refused before insert tries
    // to allocate it. LoadRecording reports the exception as "damaged: frame times".
    if (!(seconds >= 0.f) || count == 0 || count > (size_t{1} << 24)) throw std::out_of_range("frame times");
    times.insert(times.end(), count, seconds);
  }
  return times;
}

Json HeaderJson(const RaceRecording& r) {
  Json settings = Json::array();
  for (const StoredSetting& setting : r.settings.values) settings.push_back(SettingJson(setting));
  // The screen pair becomes the array [width, height], not an object, because its first element is
  // not a string; ReadHeader reads it by index.
  Json header = {{"recording", kKind},
                 {"format", RaceRecording::kFormat},
                 {"gameVersion", r.gameVersion},
                 {"contentHash", r.contentHash},
                 {"level", r.level},
                 {"scene", r.scene},
                 {"seed", r.seed},
                 {"screen", {r.screenWidth, r.screenHeight}},
                 {"mousePresent", r.mousePresent},
                 {"clock", ClockJson(r.clock)},
                 {"settings", settings},
                 {"canShowBooster", r.settings.canShowBooster}};
  // The key is written only for a race with ads data, and ReadHeader takes its absence to mean
  // there was none.
  if (r.ads) header["ads"] = {{"settings", r.ads->config.ToJson()}, {"seed", r.ads->seed}, {"draws", r.ads->draws}};
  return header;
}

// The ads settings as the recording holds them; a fault in them is a damaged recording.
RaceRecording::Ads AdsFrom(const Json& j) {
  RaceRecording::Ads ads;
  engine::JsonReader reader("the recording's ads settings");
  // Converts from the ordered JSON used here to the plain nlohmann type. The named local keeps the
  // converted value alive while the reader works on it.
  const nlohmann::json settings = j.at("settings");
  ads.config = sdk::AdsConfig::Read(reader.Root(settings));
  // The reader collects faults instead of throwing, so the first one is thrown here to reach
  // LoadRecording's catch like other damage.
  if (!reader.errors().empty()) throw std::invalid_argument(reader.errors().front().ToString());
  ads.seed = j.at("seed");
  ads.draws = j.at("draws").get<std::vector<float>>();
  return ads;
}

// Expects a fresh recording, since settings are appended. A throw can leave it half filled;
// LoadRecording then drops it.
void ReadHeader(const Json& h, RaceRecording& r) {
  r.gameVersion = h.at("gameVersion");
  r.contentHash = h.at("contentHash");
  r.level = h.at("level");
  r.scene = h.at("scene");
  r.seed = h.at("seed");
  r.screenWidth = h.at("screen").at(0);
  r.screenHeight = h.at("screen").at(1);
  r.mousePresent = h.at("mousePresent");
  r.clock = ClockFrom(h.at("clock"));
  for (const Json& setting : h.at("settings")) r.settings.values.push_back(SettingFrom(setting));
  r.settings.canShowBooster = h.at("canShowBooster");
  if (h.contains("ads")) r.ads = AdsFrom(h.at("ads"));
}

// The lines are views into the text, which must outlive them. "a\nb\n" gives a and b with no empty
// line after them; a last line without a newline counts too.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

std::string GameVersion() { return SLIDE_GAME_VERSION; }

// Covers each file's relative path, size and bytes, so renaming or moving a file changes the hash
// as much as editing it.
std::string ContentHash(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), dir));
  }
  // Directory iteration has no fixed order; without the sort, equal folders could hash
  // differently.
  std::sort(files.begin(), files.end());
  std::string all;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(dir / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The zero bytes and the size mark where name and content end, so bytes cannot shift from one
    // file to the next unnoticed. A file "a" holding "bc" adds a, 0, "2", 0, bc.
    all += file.generic_string() + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
  }
  return engine::Sha256Hex(all);
}

// Gives back the target itself unless it is to be a folder or already is one; then the folder is
// created if need be and a name not yet taken is chosen in it.
std::filesystem::path RecordingPath(const std::filesystem::path& target, const RaceRecording& recording,
                                    bool intoFolder) {
  std::error_code ec;
  if (!intoFolder && !std::filesystem::is_directory(target, ec)) return target;
  std::filesystem::create_directories(target, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = std::string("race-") + stamp + "-level" + std::to_string(recording.level);
  std::filesystem::path file = target / (stem + ".race");
  // The stamp is only good to the second, so races of one level saved within the same second get
  // -2, -3 and so on after the stem.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = target / (stem + "-" + std::to_string(n) + ".race");
  return file;
}

// Returns false with the reason in error; an existing file of that name is replaced only once the
// new one is completely written.
bool SaveRecording(const RaceRecording& r, const std::filesystem::path& file, std::string& error) {
  std::string body = HeaderJson(r).dump() + '\n';
  body += Json{{"frameTimes", FrameTimesJson(r.frameTimes)}}.dump() + '\n';
  for (const engine::ReplayEntry& entry : r.input.entries()) body += engine::ReplayEntryLine(entry) + '\n';
  // The checksum is taken after the last line, newline included, has joined the body. Anything
  // appended later would make LoadRecording refuse the file.
  const Json closing{{"frames", r.frameTimes.size()},
                     {"events", r.input.entries().size()},
                     {"result", ResultJson(r.result)},
                     {"sha256", engine::Sha256Hex(body)}};
  // Written beside the file and renamed over it, so a reader never sees half a recording.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << body << closing.dump() << '\n';
    // Flushing brings a write error, such as a full disk, to light before the check. The end of
    // the block closes the file ahead of the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<RaceRecording> LoadRecording(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string_view> lines = Lines(text);
  // Parsing without exceptions gives a discarded value for bad JSON. That is not an object, so the
  // test below covers it along with an empty file.
  const Json header = lines.empty() ? Json() : Json::parse(lines.front(), nullptr, false);
  if (!header.is_object() || header.value("recording", "") != kKind) {
    error = "not a race recording";
    return std::nullopt;
  }
  // Tested before the checksum, so a file of another format is named as such and not as damaged.
  if (header.value("format", 0) != RaceRecording::kFormat) {
    error = "a recording of format " + header.value("format", Json()).dump() + "; this game reads format " +
            std::to_string(RaceRecording::kFormat);
    return std::nullopt;
  }
  // Header, frame times and closing line are the least a recording has; a race without input
  // events has just these three.
  const Json closing = lines.size() < 3 ? Json() : Json::parse(lines.back(), nullptr, false);
  if (!closing.is_object() || !closing.contains("sha256")) {
    error = "cut short: the recording has no closing line";
    return std::nullopt;
  }
  // The last line points into text, so the difference is the number of bytes before it: the same
  // stretch SaveRecording hashed.
  const size_t bodyLength = static_cast<size_t>(lines.back().data() - text.data());
  if (closing["sha256"] != engine::Sha256Hex(std::string_view(text).substr(0, bodyLength))) {
    error = "damaged: its checksum does not match what it holds";
    return std::nullopt;
  }
  RaceRecording r;
  try {
    ReadHeader(header, r);
    r.frameTimes = FrameTimesFrom(Json::parse(lines[1]).at("frameTimes"));
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
      const std::optional<engine::ReplayEntry> entry = engine::ParseReplayEntryLine(lines[i]);
      if (!entry) {
        error = "line " + std::to_string(i + 1) + " is not an input event";
        return std::nullopt;
      }
      r.input.Add(entry->frame, entry->event);
    }
    const std::optional<RaceResult> result = ResultFromJson(closing.at("result"));
    // The checksum does not cover the closing line itself, so its counts are compared with what
    // was read and its result has to parse.
    if (!result || closing.at("frames") != r.frameTimes.size() || closing.at("events") != r.input.entries().size()) {
      error = "damaged: its closing line does not match what it holds";
      return std::nullopt;
    }
    r.result = *result;
  } catch (const std::exception& e) {
    error = std::string("damaged: ") + e.what();
    return std::nullopt;
  }
  return r;
}

}  // namespace app
