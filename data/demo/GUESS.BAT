#!/bin/sh
# A tiny game for the demo menus.
n=$(( $(od -An -N2 -tu2 /dev/urandom) % 100 + 1 ))
tries=0
echo "I am thinking of a number from 1 to 100."
while :; do
  printf 'Your guess: '
  read -r g || exit 1
  tries=$((tries + 1))
  case $g in
    ''|*[!0-9]*) echo "A number, please."; continue ;;
  esac
  if [ "$g" -lt "$n" ]; then echo "Higher."
  elif [ "$g" -gt "$n" ]; then echo "Lower."
  else echo "Right, in $tries tries."; exit 0
  fi
done
