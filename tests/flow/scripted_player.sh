# The scripted player of the full runs that the sound route test, the save
# fault test and the benchmarks play, trace and time (sourced by each):
# Ayla, Warrior, Human, Female, Normal Jugs, Normal Eyes, 7 Feet, Halberd,
# three points on Attack, save. Every answer is typed ahead, so reading one
# never waits: the run's waits are the title's and the cues'.
#   printf '%b' "$scripted_answers" | quorvane
# shellcheck shell=sh disable=SC2034 # used by the scripts that source it
scripted_answers='Ayla\n1\n1\n2\n3\n2\n7\n5\n3\n3\n3\n16\n'
