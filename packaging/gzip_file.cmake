# cmake -DGZIP=<gzip> -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip_file.cmake
# Compresses INPUT into OUTPUT at the highest level and without the file's name and time in the
# gzip header, so that the same input always gives the same bytes (reproducible packages).
execute_process(
  COMMAND "${GZIP}" -9 -n -c "${INPUT}"
  OUTPUT_FILE "${OUTPUT}"
  COMMAND_ERROR_IS_FATAL ANY)
