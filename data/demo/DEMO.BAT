#!/bin/sh
# Runs as a batch file entry: the launcher hands it to the command processor.
echo "Batch file demo, started with: $*"
echo "Working directory: $(pwd)"
