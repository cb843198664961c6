-- Run by ardour-test.sh in ardour7-lua: makes a session with the plug-in on a
-- MIDI track, prints the host's view of the parameters named in ORVENQ_IDS,
-- saves, reopens the session and prints them again, one line each:
--   control PHASE ID VALUE LOWER UPPER DEFAULT   (PHASE is new or reopened)
--   missing PHASE ID                             (the host has no control for it)
local uri = os.getenv ("ORVENQ_URI")
local folder = os.getenv ("ORVENQ_SESSION")

AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:start (false)

-- The host names a parameter's control "property-" and the parameter's URI.
local function controls_by_id (session)
	local insert = nil
	for route in session:get_routes ():iter () do
		if not route:nth_plugin (0):isnil () then insert = route:nth_plugin (0) end
	end
	assert (insert, "no track with the plug-in")
	local automatable = insert:to_automatable ()
	local found = {}
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		if not control:isnil () then
			local id = string.match (control:name (), "^property%-" .. uri:gsub ("%p", "%%%0") .. ":(.+)$")
			if id then found[id] = control end
		end
	end
	return found
end

local function report (session, phase)
	-- Some cycles of the engine first, so that what the plug-in sends reaches the host.
	for _ = 1, 50 do ARDOUR.LuaAPI.usleep (20000) end
	local found = controls_by_id (session)
	for id in string.gmatch (os.getenv ("ORVENQ_IDS"), "%S+") do
		local control = found[id]
		if control then
			local d = control:desc ()
			print (string.format ("control %s %s %.6g %.6g %.6g %.6g", phase, id, control:get_value (),
			                      d.lower, d.upper, d.normal))
		else
			print (string.format ("missing %s %s", phase, id))
		end
	end
end

-- ORVENQ_PHASE new: make and save the session; reopened: open it again.
-- Each in a process of its own: ardour7-lua does not always come back from
-- closing a session it reopened, so that phase leaves at once when done.
if os.getenv ("ORVENQ_PHASE") == "new" then
	local session = create_session (folder, "orvenq", 48000)
	assert (session, "no session")
	local tracks = session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
	                                       ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
	                                       true, ARDOUR.LuaAPI.new_plugin_info (uri, ARDOUR.PluginType.LV2), nil, nil,
	                                       1, "Bass", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
	assert (tracks:size () == 1, "no MIDI track")
	report (session, "new")
	session:save_state ("", false, false, false, false, false)
	close_session ()
else
	local session = load_session (folder, "orvenq")
	assert (session, "the session did not reopen")
	report (session, "reopened")
	io.stdout:flush ()
	-- The engine's process thread must stop before the exit handlers run:
	-- they free the host's plug-in index, which that thread still reads.
	AudioEngine:stop (false)
	os.exit (0)
end
