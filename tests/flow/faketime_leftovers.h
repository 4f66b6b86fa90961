// For a test that preloads libfaketime into a child process of its own.
#ifndef QUORVANE_TESTS_FLOW_FAKETIME_LEFTOVERS_H_
#define QUORVANE_TESTS_FLOW_FAKETIME_LEFTOVERS_H_

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/types.h>

#include <string>

/// libfaketime keeps its clock in shared memory and a semaphore named after
/// the process id, and removes both at the exit; a child that a signal ended
/// (the program's interrupt handler ends it with _exit) leaves them behind,
/// and a later process that gets the same id, the faketime command among
/// them, cannot start. Called once the child has ended.
inline void remove_faketime_leftovers(pid_t child) {
  const std::string id = std::to_string(child);
  shm_unlink(("/faketime_shm_" + id).c_str());
  sem_unlink(("/faketime_sem_" + id).c_str());
}

#endif  // QUORVANE_TESTS_FLOW_FAKETIME_LEFTOVERS_H_
