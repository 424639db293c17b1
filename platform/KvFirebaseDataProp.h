#pragma once

// The cloud-save wrapper of the facade. The upload and the restore come with the cloud save; until
// then it holds nothing.
class KvFirebaseDataProp {
 public:
  virtual ~KvFirebaseDataProp() = default;
};
