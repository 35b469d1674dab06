# Run by cpack after it has installed the tree to pack and before it packs it. The RPM package
# keeps each file's time, which rpmbuild only lowers to SOURCE_DATE_EPOCH: a file that the
# checkout or the build left older would keep its own time. So every file and folder gets the
# time of the last commit (SOURCE_DATE_EPOCH, or the time of the build without it).
string(TIMESTAMP epoch "%s" UTC)
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch --no-dereference "--date=@${epoch}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
