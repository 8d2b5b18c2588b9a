#!/bin/sh
# A protocol engine that misbehaves on purpose, for the referee's tests. It answers START
# properly and then, at its first move, does what MODE says:
#   garbage   answers a line that is no point
#   taken     always plays 10,10, which is taken sooner or later
#   offboard  plays 19,3
#   crash     writes a remark and dies of a signal
#   hang      never answers; writes "SHELL_PID SLEEP_PID" to PID_FILE first
#   nostart   never answers START
#   longline  answers a line longer than the referee reads
#   suggest   proposes moves with SUGGEST and plays what PLAY orders: 0,0 then down the column
#   suggestions  proposes moves with SUGGEST without end, never reading again
#   remarks   writes MESSAGE lines without end, never reading again
#   blanks    writes empty lines without end, never reading again
#   daemon    starts a program in a session of its own that keeps the output open, writes its
#             process number to PID_FILE, and exits with status 3
#   stopper   starts a program, writes "SHELL_PID SLEEP_PID" to PID_FILE, and sends SIGTERM
#             to the referee (Linux)
#   script    plays the points of MOVES ("x,y x,y ...") in turn, then answers garbage; on any
#             board; appends every line it reads to FILE
# usage: broken_engine.sh MODE [PID_FILE]
#        broken_engine.sh script FILE MOVES
mode=$1
pid_file=$2
moves=$3
row=0
while read -r line; do
    [ "$mode" = script ] && echo "$line" >>"$pid_file"
    case "$line" in
    START*)
        [ "$mode" = nostart ] && exec sleep 1000
        echo OK
        ;;
    BEGIN* | TURN* | DONE*)
        case "$mode" in
        garbage) echo "my move is the middle one" ;;
        taken) echo 10,10 ;;
        offboard) echo 19,3 ;;
        crash)
            echo "MESSAGE going down"
            kill -SEGV $$
            ;;
        longline) head -c 70000 /dev/zero | tr '\0' 7 && echo ;;
        suggestions) exec yes "SUGGEST 1,1" ;;
        remarks) exec yes "MESSAGE thinking" ;;
        blanks) exec yes "" ;;
        suggest)
            echo "SUGGEST 0,$row"
            row=$((row + 1))
            ;;
        daemon)
            setsid sleep 1000 &
            echo "$!" >>"$pid_file"
            exit 3
            ;;
        script)
            move=${moves%% *}
            moves=${moves#"$move"}
            moves=${moves# }
            echo "${move:-out of moves}"
            ;;
        stopper)
            sleep 1000 &
            echo "$$ $!" >>"$pid_file"
            # The referee may have started this script through a shell of its own.
            referee=$PPID
            [ "$(cat /proc/$referee/comm)" = menrak-engine ] ||
                read -r _ _ _ referee _ </proc/$referee/stat
            kill -TERM "$referee"
            wait
            ;;
        hang)
            sleep 1000 &
            echo "$$ $!" >>"$pid_file"
            wait
            ;;
        esac
        ;;
    PLAY*) echo "${line#PLAY }" ;;
    END*) exit 0 ;;
    esac
done
