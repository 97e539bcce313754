// "/website-profile": the administrator edits what the public listing shows.
// Text and schedule edits save themselves (900 ms after the last change, or
// on leaving a field); a new café name needs an administrator's name and
// password. Every save goes through one queue and writes the profile as last
// loaded or written with the edited fields laid over it. Staff see the page
// read-only.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Eye, Loader2, Pencil, Plus, Trash2 } from "lucide-react";
import { useAuth } from "@/app/auth/AuthProvider";
import { registerBeforeClose } from "@/app/beforeClose";
import { apiRequest } from "@/data/apiRequest";
import { queryClient } from "@/data/queryClient";
import { queryKeys } from "@/data/queryKeys";
import type { DeviceConfig, Facility, GalleryImage, Game, GamingCenterInfo } from "@/data/records";
import { scheduleFromRanges } from "@/pages/settings/openingHours";
import { WeeklyScheduleEditor } from "@/pages/settings/WeeklyScheduleEditor";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { Textarea } from "@/ui/textarea";
import { toast } from "@/ui/use-toast";
import { AmenityDialog, refreshFacilities } from "./AmenityDialog";
import { AmenityIcon } from "./amenityIcons";
import { CafeNameChangeDialog } from "./CafeNameChangeDialog";
import { GalleryImageDialog, refreshGallery } from "./GalleryImageDialog";
import { GameDialog, refreshGames } from "./GameDialog";
import {
  ABOUT_OPTIONS,
  CITY_SUGGESTIONS,
  HOURS_PRESETS,
  QUICK_CITY_STATES,
  TAGLINE_SUGGESTIONS,
} from "./profileCatalog";
import { amenityTiles, gamesByCategory } from "./profileContent";
import {
  autosaveName,
  buildProfilePayload,
  emptyForm,
  formFromProfile,
  watchedSnapshot,
  type ProfileForm,
  type TextField,
} from "./profileForm";
import { mapsLinkHref } from "./mapsLinkHref";
import { ProfileSaveQueue } from "./profileSaveQueue";

export const AUTOSAVE_DELAY_MS = 900;

const failureText = (error: unknown, fallback: string) =>
  (error instanceof Error && error.message) || fallback;

function Required() {
  return <span className="ml-0.5 text-destructive">*</span>;
}

export function WebsiteProfilePage() {
  const { user, isAdmin } = useAuth();
  const profileQuery = useQuery<GamingCenterInfo | null>({ queryKey: queryKeys.gamingCenterInfo });
  const configsQuery = useQuery<DeviceConfig[]>({ queryKey: queryKeys.deviceConfig });
  const galleryQuery = useQuery<GalleryImage[]>({ queryKey: queryKeys.galleryImages });
  const facilitiesQuery = useQuery<Facility[]>({ queryKey: queryKeys.facilities });
  const gamesQuery = useQuery<Game[]>({ queryKey: queryKeys.games });

  const stored = profileQuery.data ?? null;
  const configs = useMemo(() => configsQuery.data ?? [], [configsQuery.data]);
  const images = galleryQuery.data ?? [];
  const facilities = facilitiesQuery.data ?? [];
  const games = gamesQuery.data ?? [];

  const [form, setForm] = useState<ProfileForm>(emptyForm);
  const [loaded, setLoaded] = useState(false);
  const [saving, setSaving] = useState(false);
  const [nameDialogOpen, setNameDialogOpen] = useState(false);
  const [customCityOpen, setCustomCityOpen] = useState(false);
  const [customCity, setCustomCity] = useState("");
  const [galleryDialog, setGalleryDialog] = useState<{
    open: boolean;
    editing: GalleryImage | null;
  }>({
    open: false,
    editing: null,
  });
  const [amenityDialog, setAmenityDialog] = useState<{ open: boolean; editing: Facility | null }>({
    open: false,
    editing: null,
  });
  const [gameDialog, setGameDialog] = useState<{ open: boolean; editing: Game | null }>({
    open: false,
    editing: null,
  });

  // What the save queue reads when a save runs: the form as it is then, the
  // profile as last loaded or written, and the device categories.
  const formRef = useRef(form);
  formRef.current = form;
  const baseRef = useRef<GamingCenterInfo | null>(null);
  const configsRef = useRef(configs);
  configsRef.current = configs;
  const lastSavedRef = useRef<string | null>(null);
  const filledIdRef = useRef<string | null>(null);

  // Fill once per profile id; a refetch of the same profile leaves typing
  // alone but becomes the base the next save writes over.
  useEffect(() => {
    if (!stored) return;
    baseRef.current = stored;
    if (filledIdRef.current === stored.id) return;
    filledIdRef.current = stored.id;
    lastSavedRef.current = null;
    setForm((current) => formFromProfile(stored, current));
    setLoaded(true);
  }, [stored]);

  // Whether any save runs, automatic ones too: "Save All Changes" waits.
  const [queueBusy, setQueueBusy] = useState(false);
  const queue = useMemo(
    () =>
      new ProfileSaveQueue(
        (error) => console.error("Website profile autosave failed:", error),
        setQueueBusy,
      ),
    [],
  );

  const writeProfile = useCallback(async (nameMode: "auto" | "typed") => {
    const current = formRef.current;
    const base = baseRef.current;
    const name = nameMode === "auto" ? autosaveName(current, base) : current.name;
    const payload = buildProfilePayload(base, current, name, configsRef.current);
    try {
      const saved = (await apiRequest("POST", "/api/gaming-center-info", payload)) as
        GamingCenterInfo | null | undefined;
      if (saved && typeof saved === "object" && "id" in saved) baseRef.current = saved;
      lastSavedRef.current = watchedSnapshot(current);
      await Promise.all(
        [queryKeys.gamingCenterInfo, queryKeys.consumerCenterInfo].map((queryKey) =>
          queryClient.invalidateQueries({ queryKey }),
        ),
      );
      toast({ title: "Saved", description: "Cafe profile details saved successfully." });
    } catch (error) {
      toast({
        title: "Error",
        description: failureText(error, "Failed to save profile"),
        variant: "destructive",
      });
      throw error;
    }
  }, []);

  const autosave = useCallback(() => {
    queue.submit({ kind: "auto", run: () => writeProfile("auto") }).catch(() => {});
  }, [queue, writeProfile]);

  const explicitSave = useCallback(
    async (nameMode: "typed") => {
      setSaving(true);
      try {
        await queue.submit({ kind: "explicit", run: () => writeProfile(nameMode) });
      } finally {
        setSaving(false);
      }
    },
    [queue, writeProfile],
  );

  // Automatic save 900 ms after the last change of a watched field.
  const snapshot = watchedSnapshot(form);
  const pendingRef = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    if (!loaded || !stored) return;
    if (lastSavedRef.current === null) {
      lastSavedRef.current = snapshot;
      return;
    }
    if (snapshot === lastSavedRef.current || form.name.trim() === "") return;
    const timer = setTimeout(() => {
      pendingRef.current = null;
      autosave();
    }, AUTOSAVE_DELAY_MS);
    pendingRef.current = timer;
    return () => {
      clearTimeout(timer);
      if (pendingRef.current === timer) pendingRef.current = null;
    };
  }, [snapshot, form.name, loaded, stored, autosave]);

  // The window closing: a save still waiting for its timer runs now, and
  // the window goes once every save has ended.
  useEffect(
    () =>
      registerBeforeClose(async () => {
        const timer = pendingRef.current;
        if (timer !== null) {
          clearTimeout(timer);
          pendingRef.current = null;
          autosave();
        }
        await queue.whenIdle();
      }),
    [queue, autosave],
  );

  const saveOnBlur = () => {
    if (!loaded || !stored || !isAdmin || form.name.trim() === "") return;
    autosave();
  };

  const set = <K extends keyof ProfileForm>(key: K, value: ProfileForm[K]) =>
    setForm((current) => ({ ...current, [key]: value }));

  const textField = (field: TextField) => ({
    value: form[field],
    disabled: !isAdmin,
    onChange: (e: { target: { value: string } }) => set(field, e.target.value),
    onBlur: saveOnBlur,
  });

  const saveAll = () => {
    if (form.name.trim() !== (stored?.name ?? "").trim()) {
      setNameDialogOpen(true);
      return;
    }
    explicitSave("typed").catch(() => {});
  };

  const deleteWith = async (
    path: string,
    refresh: () => Promise<unknown>,
    done: string,
    fallback = "Failed to delete",
  ) => {
    try {
      await apiRequest("DELETE", path);
      await refresh();
      toast({ title: "Deleted", description: done });
    } catch (error) {
      toast({ title: "Error", description: failureText(error, fallback), variant: "destructive" });
    }
  };

  if (profileQuery.isLoading) {
    return (
      <div
        className="flex items-center justify-center gap-2 p-12"
        data-testid="page-website-profile"
      >
        <Loader2 className="h-5 w-5 animate-spin" aria-hidden="true" />
        Loading profile...
      </div>
    );
  }

  const categoryTiles = (() => {
    const tiles: Array<{ category: string; count: number }> = [];
    for (const config of configs) {
      const category = String(config.category ?? "").trim();
      if (!category || tiles.some((t) => t.category === category)) continue;
      tiles.push({ category, count: Number(config.count) || (config.seats?.length ?? 0) });
    }
    return tiles;
  })();
  const shownImage = images[0];
  const mapsHref = mapsLinkHref(form.googleMapsLink);

  return (
    <div className="space-y-6 p-6" data-testid="page-website-profile">
      <Card>
        <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
          <div>
            <CardTitle>Cafe Website Profile</CardTitle>
            <CardDescription>
              Manage your public cafe listing on Korvinel Cafe website. All changes sync in
              real-time.
            </CardDescription>
          </div>
          <Badge className="gap-1">
            <Eye className="h-3 w-3" aria-hidden="true" />
            LIVE on Website
          </Badge>
        </CardHeader>
      </Card>

      <Tabs defaultValue="basic">
        <TabsList>
          <TabsTrigger value="basic" data-testid="tab-basic">
            Basic Info
          </TabsTrigger>
          <TabsTrigger value="location" data-testid="tab-location">
            Contact
          </TabsTrigger>
          <TabsTrigger value="hours" data-testid="tab-hours">
            Hours
          </TabsTrigger>
          <TabsTrigger value="gallery" data-testid="tab-gallery">
            Gallery
          </TabsTrigger>
          <TabsTrigger value="amenities" data-testid="tab-amenities">
            Amenities
          </TabsTrigger>
          <TabsTrigger value="games" data-testid="tab-games">
            Games
          </TabsTrigger>
        </TabsList>

        <TabsContent value="basic" className="space-y-4">
          <Card>
            <CardHeader>
              <CardTitle>Cafe Identity</CardTitle>
              <CardDescription>Basic information displayed on your cafe page.</CardDescription>
            </CardHeader>
            <CardContent className="space-y-4">
              <div className="space-y-1">
                <Label htmlFor="cafe-name">
                  Cafe Name
                  <Required />
                </Label>
                <div className="flex gap-2">
                  <Input
                    id="cafe-name"
                    data-testid="input-cafe-name"
                    value={form.name}
                    disabled={!isAdmin}
                    onChange={(e) => set("name", e.target.value)}
                  />
                  <Button
                    variant="outline"
                    data-testid="button-change-cafe-name"
                    disabled={!isAdmin || form.name.trim() === ""}
                    onClick={() => setNameDialogOpen(true)}
                  >
                    Change Cafe Name
                  </Button>
                </div>
                <p className="text-xs text-muted-foreground">
                  Changing the cafe name requires admin name and password verification.
                </p>
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-tagline">Tagline / Short Description</Label>
                <Input
                  id="cafe-tagline"
                  data-testid="input-tagline"
                  placeholder="e.g. Bengaluru's Highest-Rated Gaming Lounge"
                  {...textField("tagline")}
                />
                <div className="flex flex-wrap gap-2">
                  {TAGLINE_SUGGESTIONS.map((text) => (
                    <Button
                      key={text}
                      size="sm"
                      variant="outline"
                      disabled={!isAdmin}
                      onClick={() => set("tagline", text)}
                    >
                      {text}
                    </Button>
                  ))}
                </div>
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-description">
                  About Your Cafe
                  <Required />
                </Label>
                <Textarea
                  id="cafe-description"
                  data-testid="input-description"
                  rows={4}
                  placeholder="Tell visitors about your cafe - vibe, equipment, special features, tournaments..."
                  {...textField("description")}
                />
                <div className="flex flex-wrap gap-2">
                  {ABOUT_OPTIONS.map((text, index) => (
                    <Button
                      key={text}
                      size="sm"
                      variant="outline"
                      disabled={!isAdmin}
                      onClick={() => set("description", text)}
                    >
                      About option {index + 1}
                    </Button>
                  ))}
                </div>
              </div>
            </CardContent>
            <CardFooter className="text-xs text-muted-foreground">
              Tagline and café description save automatically when you stop typing or leave the
              field. Café name changes still require admin verification.
            </CardFooter>
          </Card>
          <Card>
            <CardHeader>
              <CardTitle>Cafe Categories</CardTitle>
              <CardDescription>
                These categories are automatically taken from Settings → Device Configuration.
              </CardDescription>
            </CardHeader>
            <CardContent>
              {categoryTiles.length === 0 ? (
                <p className="text-sm text-muted-foreground">
                  No device categories configured yet. Add devices in Settings and they will appear
                  here automatically.
                </p>
              ) : (
                <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
                  {categoryTiles.map(({ category, count }) => (
                    <div
                      key={category}
                      className="rounded-md border p-3"
                      data-testid={`tile-category-${category}`}
                    >
                      <div className="font-medium">{category}</div>
                      <div className="text-xs text-muted-foreground">
                        {count === 0
                          ? "Configured in Settings"
                          : `${count} ${count === 1 ? "device" : "devices"} configured`}
                      </div>
                    </div>
                  ))}
                </div>
              )}
            </CardContent>
            <CardFooter className="text-xs text-muted-foreground">
              Tagline and description save automatically when you stop typing or leave the field.
              Changing the café name still requires admin verification.
            </CardFooter>
          </Card>
          <Card>
            <CardContent className="pt-6">
              <Button
                data-testid="button-save-all"
                disabled={
                  !isAdmin ||
                  saving ||
                  queueBusy ||
                  form.name.trim() === "" ||
                  form.description.trim() === ""
                }
                onClick={saveAll}
              >
                {saving || queueBusy ? "Saving..." : "Save All Changes"}
              </Button>
            </CardContent>
          </Card>
        </TabsContent>

        <TabsContent value="location" className="space-y-4">
          <Card>
            <CardHeader>
              <CardTitle>Location Details</CardTitle>
              <CardDescription>Displayed on Google Maps section of your cafe page.</CardDescription>
            </CardHeader>
            <CardContent className="space-y-4">
              <div className="space-y-1">
                <Label htmlFor="cafe-address">
                  Full Address
                  <Required />
                </Label>
                <Textarea
                  id="cafe-address"
                  data-testid="input-address"
                  rows={2}
                  placeholder="Street address, landmark"
                  {...textField("address")}
                />
              </div>
              <div className="grid gap-4 md:grid-cols-2">
                <div className="space-y-1">
                  <Label htmlFor="cafe-city">City</Label>
                  <Input
                    id="cafe-city"
                    data-testid="input-city"
                    list="cafe-city-suggestions"
                    {...textField("city")}
                  />
                  <datalist id="cafe-city-suggestions">
                    {CITY_SUGGESTIONS.map((city) => (
                      <option key={city} value={city} />
                    ))}
                  </datalist>
                  <Button
                    size="sm"
                    variant="ghost"
                    disabled={!isAdmin}
                    onClick={() => setCustomCityOpen((open) => !open)}
                  >
                    {customCityOpen ? "Cancel Custom Location" : "+ Add Custom Location"}
                  </Button>
                  {customCityOpen && (
                    <div className="flex gap-2">
                      <Input
                        placeholder="Enter city, town, or station"
                        value={customCity}
                        onChange={(e) => setCustomCity(e.target.value)}
                      />
                      <Button
                        size="sm"
                        onClick={() => {
                          set("city", customCity.trim());
                          setCustomCityOpen(false);
                        }}
                      >
                        Add
                      </Button>
                    </div>
                  )}
                </div>
                <div className="space-y-1">
                  <Label htmlFor="cafe-state">State</Label>
                  <Input
                    id="cafe-state"
                    data-testid="input-state"
                    placeholder="e.g. Karnataka"
                    {...textField("state")}
                  />
                </div>
              </div>
              <div className="space-y-1">
                <Label>Quick City / State</Label>
                <div className="flex flex-wrap gap-2">
                  {QUICK_CITY_STATES.map(([city, state]) => (
                    <Button
                      key={city}
                      size="sm"
                      variant="outline"
                      disabled={!isAdmin}
                      onClick={() => setForm((current) => ({ ...current, city, state }))}
                    >
                      {city}, {state}
                    </Button>
                  ))}
                </div>
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-pincode">PIN Code</Label>
                <Input
                  id="cafe-pincode"
                  data-testid="input-pincode"
                  placeholder="e.g. 560034"
                  {...textField("pincode")}
                />
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-maps">Google Maps Link</Label>
                <Input
                  id="cafe-maps"
                  data-testid="input-google-maps-link"
                  placeholder="Paste the share link from Google Maps"
                  {...textField("googleMapsLink")}
                />
                {mapsHref && (
                  <a
                    href={mapsHref}
                    target="_blank"
                    rel="noreferrer noopener"
                    className="text-sm text-primary underline"
                    data-testid="link-open-google-maps"
                  >
                    Open in Google Maps
                  </a>
                )}
              </div>
            </CardContent>
          </Card>
          <Card>
            <CardHeader>
              <CardTitle>Contact Information</CardTitle>
              <CardDescription>Customers will use these to reach you for bookings.</CardDescription>
            </CardHeader>
            <CardContent className="grid gap-4 md:grid-cols-2">
              <div className="space-y-1">
                <Label htmlFor="cafe-phone">
                  Phone Number (Call)
                  <Required />
                </Label>
                <Input
                  id="cafe-phone"
                  data-testid="input-phone"
                  placeholder="+91 XXXXX XXXXX"
                  {...textField("phone")}
                />
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-whatsapp">WhatsApp Number</Label>
                <Input
                  id="cafe-whatsapp"
                  data-testid="input-whatsapp"
                  placeholder="+91 XXXXX XXXXX"
                  {...textField("whatsappNumber")}
                />
                <p className="text-xs text-muted-foreground">
                  Customers can WhatsApp for bookings directly.
                </p>
              </div>
              <div className="space-y-1">
                <Label htmlFor="cafe-email">Email</Label>
                <Input
                  id="cafe-email"
                  data-testid="input-email"
                  type="email"
                  {...textField("email")}
                />
              </div>
            </CardContent>
            <CardFooter className="text-xs text-muted-foreground">
              Contact and location changes are saved automatically.
            </CardFooter>
          </Card>
        </TabsContent>

        <TabsContent value="hours">
          <Card>
            <CardHeader>
              <CardTitle>Opening Hours Schedule</CardTitle>
              <CardDescription>
                Configure when your cafe is open. This shows on the cafe page and Google Maps card.
              </CardDescription>
            </CardHeader>
            <CardContent className="space-y-4">
              <div className="space-y-1">
                <Label>Fast Select Hours</Label>
                <div className="flex flex-wrap gap-2">
                  {HOURS_PRESETS.map((preset) => (
                    <Button
                      key={preset.label}
                      size="sm"
                      variant="outline"
                      disabled={!isAdmin}
                      onClick={() =>
                        set("openingHours", scheduleFromRanges(preset.weekdays, preset.weekend))
                      }
                    >
                      {preset.label}
                    </Button>
                  ))}
                </div>
              </div>
              <WeeklyScheduleEditor
                groups={form.openingHours}
                onChange={(groups) => set("openingHours", groups)}
                disabled={!isAdmin}
                variant="profile"
              />
            </CardContent>
            <CardFooter className="text-xs text-muted-foreground">
              Opening-hours changes are saved automatically.
            </CardFooter>
          </Card>
        </TabsContent>

        <TabsContent value="gallery">
          <Card>
            <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
              <div>
                <CardTitle>Photo Gallery</CardTitle>
                <CardDescription>Upload one café photo for the public listing.</CardDescription>
              </div>
              <Button
                data-testid="button-add-image"
                disabled={!isAdmin || images.length > 0}
                onClick={() => setGalleryDialog({ open: true, editing: null })}
              >
                <Plus className="mr-1 h-4 w-4" aria-hidden="true" />
                Add Image ({Math.min(images.length, 1)}/1)
              </Button>
            </CardHeader>
            <CardContent>
              {shownImage ? (
                <div className="space-y-2" data-testid={`gallery-item-${shownImage.id}`}>
                  <img
                    src={shownImage.imageUrl}
                    alt={shownImage.title}
                    className="max-h-72 w-full rounded-md object-cover"
                  />
                  <div className="flex items-center justify-between">
                    <span className="font-medium">{shownImage.title}</span>
                    <div className="flex gap-2">
                      <Button
                        size="sm"
                        variant="outline"
                        disabled={!isAdmin}
                        aria-label="Edit image"
                        onClick={() => setGalleryDialog({ open: true, editing: shownImage })}
                      >
                        <Pencil className="h-4 w-4" aria-hidden="true" />
                      </Button>
                      <Button
                        size="sm"
                        variant="outline"
                        disabled={!isAdmin}
                        aria-label="Delete image"
                        onClick={() =>
                          void deleteWith(
                            `/api/gallery-images/${shownImage.id}`,
                            refreshGallery,
                            "Gallery image removed.",
                          )
                        }
                      >
                        <Trash2 className="h-4 w-4" aria-hidden="true" />
                      </Button>
                    </div>
                  </div>
                </div>
              ) : (
                <div className="py-8 text-center">
                  <p className="font-medium">No gallery images yet</p>
                  <p className="text-sm text-muted-foreground">
                    Add your first photo to showcase your cafe!
                  </p>
                </div>
              )}
            </CardContent>
          </Card>
        </TabsContent>

        <TabsContent value="amenities">
          <Card>
            <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
              <div>
                <CardTitle>Amenities &amp; Facilities</CardTitle>
                <CardDescription>
                  What do you offer? AC, WiFi, Food, Tournaments, etc.
                </CardDescription>
              </div>
              <Button
                data-testid="button-add-amenity"
                disabled={!isAdmin}
                onClick={() => setAmenityDialog({ open: true, editing: null })}
              >
                <Plus className="mr-1 h-4 w-4" aria-hidden="true" />
                Add Amenity
              </Button>
            </CardHeader>
            <CardContent>
              {facilities.length === 0 ? (
                <div className="py-8 text-center">
                  <p className="font-medium">No amenities added yet</p>
                  <p className="text-sm text-muted-foreground">
                    Show visitors what makes your cafe great!
                  </p>
                </div>
              ) : (
                <div className="grid gap-2 md:grid-cols-2">
                  {amenityTiles(facilities).map((facility) => (
                    <div
                      key={facility.id}
                      className="flex items-center gap-3 rounded-md border p-3"
                      data-testid={`amenity-${facility.id}`}
                    >
                      <AmenityIcon icon={facility.icon} className="h-5 w-5" />
                      <div className="flex-1">
                        <div className="font-medium">{facility.name}</div>
                        {facility.description && (
                          <div className="text-xs text-muted-foreground">
                            {facility.description}
                          </div>
                        )}
                      </div>
                      <Button
                        size="sm"
                        variant="ghost"
                        disabled={!isAdmin}
                        aria-label={`Edit ${facility.name}`}
                        onClick={() => setAmenityDialog({ open: true, editing: facility })}
                      >
                        <Pencil className="h-4 w-4" aria-hidden="true" />
                      </Button>
                      <Button
                        size="sm"
                        variant="ghost"
                        disabled={!isAdmin}
                        aria-label={`Delete ${facility.name}`}
                        onClick={() =>
                          void deleteWith(
                            `/api/facilities/${facility.id}`,
                            refreshFacilities,
                            "Amenity removed.",
                          )
                        }
                      >
                        <Trash2 className="h-4 w-4" aria-hidden="true" />
                      </Button>
                    </div>
                  ))}
                </div>
              )}
            </CardContent>
          </Card>
        </TabsContent>

        <TabsContent value="games">
          <Card>
            <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
              <div>
                <CardTitle>Games Available</CardTitle>
                <CardDescription>List of games players can enjoy at your cafe.</CardDescription>
              </div>
              <Button
                data-testid="button-add-game"
                disabled={!isAdmin}
                onClick={() => setGameDialog({ open: true, editing: null })}
              >
                <Plus className="mr-1 h-4 w-4" aria-hidden="true" />
                Add Game
              </Button>
            </CardHeader>
            <CardContent className="space-y-4">
              {games.length === 0 ? (
                <div className="py-8 text-center">
                  <p className="font-medium">No games added yet</p>
                  <p className="text-sm text-muted-foreground">
                    Add popular titles that you have installed!
                  </p>
                </div>
              ) : (
                gamesByCategory(games).map((group) => (
                  <div
                    key={group.category}
                    className="space-y-2"
                    data-testid={`games-group-${group.category}`}
                  >
                    <Badge variant="secondary">
                      {group.category} ({group.games.length} games)
                    </Badge>
                    <div className="flex flex-wrap gap-2">
                      {group.games.map((game) => (
                        <span
                          key={game.id}
                          className="inline-flex items-center gap-1 rounded-full border px-3 py-1 text-sm"
                          data-testid={`game-pill-${game.id}`}
                        >
                          {game.name}
                          <button
                            type="button"
                            disabled={!isAdmin}
                            aria-label={`Edit ${game.name}`}
                            onClick={() => setGameDialog({ open: true, editing: game })}
                          >
                            <Pencil className="h-3 w-3" aria-hidden="true" />
                          </button>
                          <button
                            type="button"
                            disabled={!isAdmin}
                            aria-label={`Delete ${game.name}`}
                            onClick={() =>
                              void deleteWith(
                                `/api/games/${game.id}`,
                                refreshGames,
                                "Game removed.",
                              )
                            }
                          >
                            <Trash2 className="h-3 w-3" aria-hidden="true" />
                          </button>
                        </span>
                      ))}
                    </div>
                  </div>
                ))
              )}
            </CardContent>
          </Card>
        </TabsContent>
      </Tabs>

      <CafeNameChangeDialog
        open={nameDialogOpen}
        defaultAdminName={user?.username ?? ""}
        onOpenChange={setNameDialogOpen}
        onConfirmed={() => explicitSave("typed")}
      />
      <GalleryImageDialog
        open={galleryDialog.open}
        editing={galleryDialog.editing}
        images={images}
        onOpenChange={(open) => setGalleryDialog((d) => ({ ...d, open }))}
      />
      <AmenityDialog
        open={amenityDialog.open}
        editing={amenityDialog.editing}
        facilities={facilities}
        onOpenChange={(open) => setAmenityDialog((d) => ({ ...d, open }))}
      />
      <GameDialog
        open={gameDialog.open}
        editing={gameDialog.editing}
        games={games}
        onOpenChange={(open) => setGameDialog((d) => ({ ...d, open }))}
      />
    </div>
  );
}
