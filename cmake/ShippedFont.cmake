# The interface font ships in content/fonts like every other content file, so the game reads
# it through the content folder. It comes from the fonts-dejavu-core package (not kept in the
# repository) and is copied into place whenever the build is configured.
find_file(HAYSTACK_INTERFACE_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
file(COPY_FILE ${HAYSTACK_INTERFACE_FONT} ${PROJECT_SOURCE_DIR}/content/fonts/DejaVuSans.ttf ONLY_IF_DIFFERENT)
