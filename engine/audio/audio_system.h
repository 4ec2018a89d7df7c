#pragma once
// Audio backend selection and the global volume. (Being filled in.)
namespace engine {

class AudioSystem {
 public:
};

}  // namespace engine
